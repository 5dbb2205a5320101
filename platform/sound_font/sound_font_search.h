// Where the General MIDI SoundFont is looked for, and which one is used: the
// file the user names in OROLUNE_SOUNDFONT first, then the places where common
// Linux distributions install one. A file is handed to the synthesizer only
// when it is a regular file with a SoundFont's RIFF "sfbk" header, so a corrupt
// or foreign file is refused by us, in our words, before the library sees it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orolune::sound {

// The environment variable that names the user's own SoundFont.
inline constexpr const char* kSoundFontVariable = "OROLUNE_SOUNDFONT";

// The standard places, in the order they are tried: Debian's default, then the
// General MIDI fonts of Fedora and Arch, then Debian's individual files.
std::vector<std::string> standardSoundFontPlaces();

// OROLUNE_SOUNDFONT first (if set), then the standard places, in order.
std::vector<std::string> soundFontCandidates();

// True when the file starts with RIFF, a size, and the form type sfbk.
bool hasSoundFontHeader(const std::string& path);

struct SoundFontSearch {
    std::string chosen;  // empty: no SoundFont loaded
    std::vector<std::string>
        skipped;  // one line each, "FILE: reason", for a named/found file that was refused
    std::vector<std::string> lookedIn;  // every candidate in order
};

using SoundFontLoader = std::function<bool(const std::string&)>;

// Tries the candidates in order: must exist, carry the header, and load(path)
// must return true. The first that passes is chosen and no later one is tried.
SoundFontSearch findSoundFont(const SoundFontLoader& load);

// The same search over given places: named is the user's file (reported when
// missing), places are standard ones (silently passed over when missing).
SoundFontSearch findSoundFontAmong(const std::optional<std::string>& named,
                                   const std::vector<std::string>& places,
                                   const SoundFontLoader& load);

}  // namespace orolune::sound
