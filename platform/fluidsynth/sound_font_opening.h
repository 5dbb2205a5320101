// Opening the synthesizer output on the first SoundFont a search accepts, and
// saying on standard error, once, why it stays silent when none loads.
#pragma once

#include <functional>

#include "platform/midi_output.h"
#include "platform/sound_font/sound_font_search.h"

using SoundFontSearcher =
    std::function<orolune::sound::SoundFontSearch(const orolune::sound::SoundFontLoader& load)>;

MidiOutputOpening openOutputOnSoundFont(const SoundFontSearcher& search);
