// A packed MIDI short message taken apart, for the outputs that play it.
#pragma once

#include "common/midi_message.h"

using orolune::midi::ShortMessage;
using orolune::midi::unpackShortMessage;
