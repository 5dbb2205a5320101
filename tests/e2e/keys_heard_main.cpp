// Hears a recording of the window driven by keys alone.
//
//   keys_heard plan KEY...
//     prints the view and the melody that each map key leads to, from the
//     crafted terrain's whole grid.
//   keys_heard judge REC.wav STOPPED EVENTS
//     judges the recording. EVENTS holds one line a key, "SECONDS KEY", on
//     the wall clock: a map key ("7", "BackSpace", "shift+Right"), or "pause"
//     and "resume" for Space on the staff. The recorder's last sample is
//     placed at STOPPED.
//
// After every key that chooses a region, its melody is heard for a whole
// loop, from its entry 1 (the player goes on counting from the note it was
// playing); the whole grid again keeps the melody as it was; after the
// pause, silence within 0.3 s; after the resume, the same melody from its
// first note. The times of the keys are placed on the recording from its
// end; a recorder that lost some of its last moments moves them earlier,
// which makes every delay look longer, never shorter.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/held_notes.h"
#include "tests/e2e/key_views.h"
#include "tests/e2e/note_tracker.h"
#include "tests/e2e/scenario.h"
#include "tests/e2e/wav_file.h"

namespace {

using namespace e2e;

constexpr double kChangeEarliest = -0.3;  // the new melody's first note, relative to the key
// A loaded machine has been seen to take 1.5 s to draw and play a new region.
constexpr double kChangeLatest = 2.0;
constexpr double kSilentWithin = 0.3;   // after the pause key
constexpr double kSilenceLevel = 1e-3;  // RMS, about -60 dB of full scale
constexpr int kNotesNeeded = 16;

template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char text[300];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

Melody melodyOf(const View& view) {
    return toMelody(melodyDegrees(diagonalProfile(CraftedTerrain{}, view, MapSize{}), MapSize{}));
}

bool heardWhole(const Melody& melody) {
    for (int note : melody)
        if (note < TrackerSettings{}.lowestNote || note > TrackerSettings{}.highestNote)
            return false;
    return true;
}

int plan(int argc, char** argv) {
    KeyViews views;
    for (int i = 2; i < argc; ++i) {
        const KeyViews::Change change = views.press(argv[i]);
        const char* const changed[] = {"unchanged", "view", "whole"};
        const View& v = views.view();
        const Melody melody = melodyOf(v);
        std::printf("%s %s %.10g,%.10g,%.10g,%.10g %s%s\n", argv[i],
                    changed[static_cast<int>(change)], v.xBegin, v.yBegin, v.xEnd, v.yEnd,
                    describeMelody(melody).c_str(),
                    heardWhole(melody) ? "" : " (not all notes can be heard)");
    }
    return 0;
}

struct Event {
    double seconds = 0;  // of the recording
    std::string key;
};

std::vector<Event> readEvents(const char* path, double origin) {
    std::vector<Event> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Event e;
        double wall = 0;
        if (fields >> wall >> e.key) {
            e.seconds = wall - origin;
            events.push_back(e);
        }
    }
    return events;
}

class Judge {
public:
    Judge(const Audio& audio, std::vector<NoteRun> runs)
        : audio_(audio), runs_(std::move(runs)), bridged_(bridgeGaps(runs_)) {}

    void viewChanged(const Event& e, const Melody& melody) {
        const HeldChain chain = longestHeldChain(bridged_, melody, 1, e.seconds + kChangeEarliest,
                                                 e.seconds + kChangeLatest);
        report(chain.entries >= kNotesNeeded,
               format("key %s at %.2fs: the region's melody from its entry 1 at %.2fs, %d notes "
                      "in a row (%d lost in dropouts)",
                      e.key.c_str(), e.seconds, chain.entries ? chain.start : -1.0, chain.entries,
                      chain.lost));
        std::printf("  expected loop: %s\n", describeMelody(melody).c_str());
    }

    // Nothing sounds from shortly after the pause until the resume.
    void paused(const Event& e, double resumeSeconds) {
        double lastSound = e.seconds;
        for (const NoteRun& r : runs_)
            if (r.note != kSilence && r.start < resumeSeconds)
                lastSound = std::max(lastSound, r.start + r.duration);
        const double level = rmsBetween(audio_, e.seconds + kSilentWithin, resumeSeconds);
        report(lastSound - e.seconds <= kSilentWithin && level < kSilenceLevel,
               format("pause at %.2fs: sound until %.2fs (%.3f s after), then RMS %.5f", e.seconds,
                      lastSound, lastSound - e.seconds, level));
    }

    // The melody again as the first sound after the pause, from its first
    // note.
    void resumed(const Event& e, double pauseSeconds, const Melody& melody) {
        std::size_t first = 0;
        while (first < bridged_.size() &&
               (bridged_[first].run.note == kSilence ||
                bridged_[first].run.start < pauseSeconds + kSilentWithin))
            ++first;
        const bool heard = first < bridged_.size();
        const double start = heard ? bridged_[first].run.start : -1;
        HeldRules fromSilence;
        fromSilence.firstWhole = true;
        const HeldChain chain =
            heard ? followHeld(bridged_, first, melody, 0, fromSilence) : HeldChain{};
        report(heard && start >= e.seconds + kChangeEarliest &&
                   start <= e.seconds + kChangeLatest && chain.entries >= kNotesNeeded,
               format("resume at %.2fs: first sound at %.2fs, the melody from its first note for "
                      "%d notes (%d lost in dropouts)",
                      e.seconds, start, chain.entries, chain.lost));
    }

    bool passed() const { return passed_; }

private:
    void report(bool ok, const std::string& text) {
        std::printf("%s %s\n", ok ? "ok" : "FAIL", text.c_str());
        passed_ = passed_ && ok;
    }

    const Audio& audio_;
    std::vector<NoteRun> runs_;
    std::vector<BridgedRun> bridged_;
    bool passed_ = true;
};

int judge(char** argv) {
    Audio audio;
    std::string error;
    if (!readWav(argv[2], audio, error)) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    const double origin = std::atof(argv[3]) - audio.seconds();
    const std::vector<Event> events = readEvents(argv[4], origin);
    const std::vector<NoteRun> runs = trackNotes(audio);
    Judge judge(audio, runs);
    KeyViews views;
    Melody melody = toMelody(kStartupDegrees);
    double pausedAt = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const double next = i + 1 < events.size() ? events[i + 1].seconds : audio.seconds();
        if (e.key == "pause") {
            pausedAt = e.seconds;
            judge.paused(e, next);
        } else if (e.key == "resume") {
            judge.resumed(e, pausedAt, melody);
        } else if (views.press(e.key) == KeyViews::Change::Chosen) {
            melody = melodyOf(views.view());
            judge.viewChanged(e, melody);
        } else {
            std::printf("key %s at %.2fs leaves the melody as it was\n", e.key.c_str(), e.seconds);
        }
    }
    if (!judge.passed())
        std::printf("heard:\n%s", describeRuns(runs).c_str());
    return judge.passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "plan")
        return plan(argc, argv);
    if (mode == "judge" && argc == 5)
        return judge(argv);
    std::fprintf(stderr, "usage: %s plan KEY... | judge REC.wav STOPPED EVENTS\n", argv[0]);
    return 2;
}
