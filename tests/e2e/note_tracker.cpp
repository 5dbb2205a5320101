/*
 * Finds which note sounds when in a recording. trackNotes cuts the samples into overlapping frames
 * and marks quiet frames silent against a level taken from the loudest frames. It scores every
 * candidate note by the spectrum peaks near its first four harmonics and keeps the best one per
 * frame. Each frame's choice is then settled by a vote of its neighbours and grouped into runs,
 * each with a median peak frequency. Short runs and short gaps are folded into the run before
 * them. midiToHz, noteName and rmsBetween stand alone.
 */
#include "tests/e2e/note_tracker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/e2e/spectrum.h"

namespace e2e {
namespace {

constexpr int kHarmonics = 4;
// Harmonic h is sought between h·f0 divided and multiplied by this ratio, a window one semitone
// wide centred on the harmonic.
const double kHalfSemitone = std::pow(2.0, 0.5 / 12);
const double kSemitone = std::pow(2.0, 1.0 / 12);

struct Frame {
    double time;
    int note;
    double peakHz;
};

// Most frequent note among the frames around i: smooths one-frame flickers.
int modeAround(const std::vector<Frame>& frames, std::size_t i, std::size_t half) {
    std::map<int, int> votes;
    // The window is clipped at both ends: at i = 0 with half = 2 it covers frames 0..2 only.
    const std::size_t from = i >= half ? i - half : 0;
    const std::size_t to = std::min(frames.size() - 1, i + half);
    for (std::size_t j = from; j <= to; ++j)
        ++votes[frames[j].note];
    // Starting from the frame's own note means a tie keeps it: votes {60:2, 62:2, 64:1} around a
    // frame of 62 leave 62.
    int best = frames[i].note, bestVotes = votes[best];
    for (const auto& [note, count] : votes)
        if (count > bestVotes)
            best = note, bestVotes = count;
    return best;
}

std::vector<NoteRun> mergeEqualNeighbours(const std::vector<NoteRun>& runs) {
    std::vector<NoteRun> merged;
    for (const NoteRun& r : runs) {
        if (!merged.empty() && merged.back().note == r.note)
            merged.back().duration = r.start + r.duration - merged.back().start;
        else
            merged.push_back(r);
    }
    return merged;
}

}  // namespace

// MIDI 69 is A4 at 440 Hz; each semitone multiplies by 2^(1/12), so 81 gives 880 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::string noteName(int note) {
    if (note == kSilence)
        return "-";
    static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // 61 gives index 1 and octave 61/12 − 1 = 4, so "C#4"; 72 gives "C5".
    return kNames[note % 12] + std::to_string(note / 12 - 1);
}

double rmsBetween(const Audio& audio, double fromSeconds, double toSeconds) {
    // Times are clamped to the recording, so only the part that overlaps it is measured, and a
    // span wholly outside gives 0.
    const auto clampIndex = [&](double t) {
        return static_cast<std::size_t>(
            std::clamp(t * audio.sampleRate, 0.0, double(audio.samples.size())));
    };
    const std::size_t from = clampIndex(fromSeconds), to = clampIndex(toSeconds);
    if (to <= from)
        return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(audio.samples[i]) * audio.samples[i];
    return std::sqrt(sum / double(to - from));
}

std::vector<NoteRun> trackNotes(const Audio& audio, const TrackerSettings& s) {
    std::vector<NoteRun> runs;
    if (audio.sampleRate <= 0 || audio.samples.size() < std::size_t(s.frameSize))
        return runs;
    Spectrum spectrum(s.frameSize, s.fftSize, audio.sampleRate);
    // At least one sample per hop; 0.01 s at 44100 Hz gives 441.
    const auto hop =
        std::max<std::size_t>(1, static_cast<std::size_t>(s.hopSeconds * audio.sampleRate));

    std::vector<double> levels;
    std::vector<std::size_t> starts;
    // Frames are taken only where a whole frame fits, so samples after the last full frame are
    // never analysed.
    for (std::size_t at = 0; at + s.frameSize <= audio.samples.size(); at += hop) {
        double sum = 0;
        for (int i = 0; i < s.frameSize; ++i)
            sum += double(audio.samples[at + i]) * audio.samples[at + i];
        levels.push_back(std::sqrt(sum / s.frameSize));
        starts.push_back(at);
    }
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // The 90th-percentile level stands for "loud": with 100 frames it is sorted[90]. There is at
    // least one frame, because the check above ensures one fits.
    const double loud = sorted[sorted.size() * 9 / 10];
    // With loud = 0.1 and ratio 0.08 the threshold is 0.008. The absolute floor wins only when
    // loud is below 0.00375.
    const double silent = std::max(s.silenceFloor, s.silenceRatio * loud);

    // Salience of every candidate note in every frame: its partials' strength.
    const int candidates = s.highestNote - s.lowestNote + 1;
    std::vector<std::vector<double>> salience(starts.size(), std::vector<double>(candidates, 0.0));
    std::vector<std::vector<double>> peakHz(starts.size(), std::vector<double>(candidates, 0.0));
    for (std::size_t f = 0; f < starts.size(); ++f) {
        // Silent frames skip the spectrum, and their salience rows stay zero.
        if (levels[f] < silent)
            continue;
        spectrum.analyse(audio.samples.data() + starts[f]);
        for (int c = 0; c < candidates; ++c) {
            const double f0 = midiToHz(s.lowestNote + c);
            for (int h = 1; h <= kHarmonics; ++h)
                salience[f][c] +=
                    spectrum.peakBetween(h * f0 / kHalfSemitone, h * f0 * kHalfSemitone) / h;
            // The peak frequency is sought a whole semitone either side, which is wider than the
            // salience windows.
            spectrum.peakBetween(f0 / kSemitone, f0 * kSemitone, &peakHz[f][c]);
        }
    }

    std::vector<Frame> frames;
    for (std::size_t f = 0; f < starts.size(); ++f) {
        // Time is the frame's centre: start 441, frame 4096 at 44100 Hz gives (441 + 2048) / 44100
        // ≈ 0.0564 s.
        const double time = (starts[f] + s.frameSize / 2.0) / audio.sampleRate;
        if (levels[f] < silent) {
            frames.push_back({time, kSilence, 0});
            continue;
        }
        const auto& now = salience[f];
        // max_element returns the first maximum, so a tie goes to the lower note.
        const int chosen = static_cast<int>(std::max_element(now.begin(), now.end()) - now.begin());
        frames.push_back({time, s.lowestNote + chosen, peakHz[f][chosen]});
    }

    std::vector<NoteRun> raw;
    std::vector<std::vector<double>> peaks;
    const double hopSeconds = double(hop) / audio.sampleRate;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int note = modeAround(frames, i, 2);
        if (raw.empty() || raw.back().note != note) {
            // Runs begin half a hop before the first frame's centre and end half a hop after the
            // last one, so neighbouring runs abut.
            raw.push_back({frames[i].time - hopSeconds / 2, 0, note, 0});
            peaks.emplace_back();
        }
        raw.back().duration = frames[i].time + hopSeconds / 2 - raw.back().start;
        // Only frames whose own note agrees with the vote give peaks. A run made wholly of
        // outvoted frames keeps peakHz 0.
        if (frames[i].note == note && note != kSilence)
            peaks.back().push_back(frames[i].peakHz);
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        auto& p = peaks[i];
        if (p.empty())
            continue;
        // For an even count this takes the upper middle value: of 4 peaks, index 2.
        std::nth_element(p.begin(), p.begin() + p.size() / 2, p.end());
        raw[i].peakHz = p[p.size() / 2];
    }

    // Transients between two notes, and short dropouts of the sound (an audio
    // buffer that ran dry), are given to the note before them.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const NoteRun& r = raw[i];
        // Silence at the very end is never a dropout, though it is still absorbed if it is shorter
        // than shortestRun.
        const bool dropout =
            r.note == kSilence && r.duration < s.longestDropout && i + 1 < raw.size();
        // Absorbing happens only into a sounding run before it, so a short run at the start or
        // after silence is kept.
        if (!runs.empty() && runs.back().note != kSilence &&
            (r.duration < s.shortestRun || dropout))
            runs.back().duration = r.start + r.duration - runs.back().start;
        else
            runs.push_back(r);
    }
    // Absorbing a transient can leave A then A again (A, short B, A), and these are joined into
    // one run.
    return mergeEqualNeighbours(runs);
}

}  // namespace e2e
