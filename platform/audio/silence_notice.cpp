/*
 * Prints a line to standard error at most once per key; a mutex-guarded set of keys already said
 * decides. Each silence cause has one fixed key, and each skipped SoundFont line is its own key.
 */
#include "platform/audio/silence_notice.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace orolune::audio {

namespace {

// Never destroyed: an output may still be retrying while the process exits.
struct Said {
    std::mutex mutex;
    std::set<std::string> lines;
};

Said& said() {
    static auto* const instance = new Said;
    return *instance;
}

void sayOnce(const std::string& key, const std::string& line) {
    Said& s = said();
    std::lock_guard lock(s.mutex);
    // insert reports false for a key already said, so repeats print nothing.
    if (s.lines.insert(key).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

}  // namespace

void noticeSilenceOnce(SilentCause cause, const std::string& line) {
    sayOnce(cause == SilentCause::NoSoundFont ? "cause:soundfont" : "cause:audio", line);
}

void noticeSkippedSoundFont(const std::string& line) { sayOnce("skipped:" + line, line); }

}  // namespace orolune::audio
