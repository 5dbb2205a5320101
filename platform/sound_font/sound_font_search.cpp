/*
 * Finds a SoundFont by trying the user-named file first, then the standard places, each through a
 * chain of checks. A file must be a regular, readable file with a RIFF sfbk header, and the
 * caller's loader must accept it. The loader comes last, so it only sees files that passed the
 * cheaper checks. findSoundFontAmong records every candidate in lookedIn and a one-line reason in
 * skipped for each refused one. A missing standard place is passed over silently, while a missing
 * named file is reported.
 */
#include "platform/sound_font/sound_font_search.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/readable_file.h"

namespace orolune::sound {

namespace {

// Why a file cannot be a SoundFont before it is read; nullopt when it is a
// regular file.
std::optional<std::string> refuseUnlessRegular(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // ENOENT gives the plain "no such file", and any other stat failure gives the system's
        // text for errno.
        return errno == ENOENT ? std::string("no such file") : std::string(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return "a directory, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    return std::nullopt;
}

bool isMissing(const std::string& path) {
    struct stat status {};
    // Only ENOENT counts as missing, so a stat failing for another reason lets the file reach
    // refusal, which reports that reason.
    return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// The reason a file that is there is refused, or nullopt when it is taken.
std::optional<std::string> refusal(const std::string& path, const SoundFontLoader& load) {
    if (auto notAFile = refuseUnlessRegular(path)) {
        return notAFile;
    }
    // Read permission is checked before the header is read, so an unreadable file is refused with
    // the system's reason rather than as "not a SoundFont".
    if (access(path.c_str(), R_OK) != 0) {
        return std::string(std::strerror(errno));
    }
    if (!hasSoundFontHeader(path)) {
        return "not a SoundFont (no RIFF sfbk header)";
    }
    if (!load(path)) {
        return "the synthesizer could not load it";
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> standardSoundFontPlaces() {
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",  // Debian, Ubuntu: the chosen default
        "/usr/share/soundfonts/default.sf2",     // Fedora, Arch: the chosen default
        "/usr/share/soundfonts/FluidR3_GM.sf2",  // Fedora, Arch: FluidR3
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",  // Debian: fluid-soundfont-gm
        "/usr/share/sounds/sf2/TimGM6mb.sf2",    // Debian: timgm6mb-soundfont
    };
}

namespace {

std::optional<std::string> namedSoundFont() {
    const char* named = std::getenv(kSoundFontVariable);
    // An unset variable and an empty one both mean that no file is named.
    if (named == nullptr || *named == '\0') {
        return std::nullopt;
    }
    return std::string(named);
}

}  // namespace

std::vector<std::string> soundFontCandidates() {
    std::vector<std::string> candidates;
    if (auto named = namedSoundFont()) {
        candidates.push_back(*named);
    }
    for (std::string& place : standardSoundFontPlaces()) {
        candidates.push_back(std::move(place));
    }
    return candidates;
}

bool hasSoundFontHeader(const std::string& path) {
    const Outcome<files::ReadableFile> file = files::openRegularFile(path);
    if (!file) {
        return false;
    }
    std::array<char, 12> header{};
    const ssize_t got = ::read(file->descriptor(), header.data(), header.size());
    // Bytes 0 to 3 must be RIFF and bytes 8 to 11 sfbk, while the size in bytes 4 to 7 is not
    // checked. A file shorter than 12 bytes, or a read error returning -1, fails the got check.
    return got == static_cast<ssize_t>(header.size()) &&
           std::memcmp(header.data(), "RIFF", 4) == 0 &&
           std::memcmp(header.data() + 8, "sfbk", 4) == 0;
}

SoundFontSearch findSoundFontAmong(const std::optional<std::string>& named,
                                   const std::vector<std::string>& places,
                                   const SoundFontLoader& load) {
    SoundFontSearch search;
    auto tryOne = [&](const std::string& path, bool reportMissing) {
        search.lookedIn.push_back(path);
        // Once a file is chosen, later candidates are still listed in lookedIn but never examined,
        // so the loader succeeds at most once.
        if (!search.chosen.empty()) {
            return;
        }
        // For example, a missing named file adds "PATH: no such file" to skipped, while a missing
        // standard place adds only its lookedIn entry.
        if (!reportMissing && isMissing(path)) {
            return;
        }
        if (auto reason = refusal(path, load)) {
            search.skipped.push_back(path + ": " + *reason);
            return;
        }
        search.chosen = path;
    };
    if (named) {
        tryOne(*named, true);
    }
    for (const std::string& place : places) {
        tryOne(place, false);
    }
    return search;
}

SoundFontSearch findSoundFont(const SoundFontLoader& load) {
    return findSoundFontAmong(namedSoundFont(), standardSoundFontPlaces(), load);
}

}  // namespace orolune::sound
