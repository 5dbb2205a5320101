/*
 * Measures loudness by sliding a fixed-length window over the samples: windowDecibels gives one
 * window's RMS level, and loudestDecibels and firstSound both step window starts 5 ms apart and
 * call it. A window that starts before zero, runs past the end or rounds to no samples reads
 * kSilenceDecibels, so a scan never fails and simply reads silence there.
 */
#include "tests/e2e/loudness.h"

#include <algorithm>
#include <cmath>

namespace e2e {

namespace {

constexpr double kStepSeconds = 0.005;

}  // namespace

double windowDecibels(const Audio& audio, double start, double length) {
    if (audio.sampleRate <= 0 || start < 0) {
        return kSilenceDecibels;
    }
    // Start and length are rounded to whole samples separately; at 44100 Hz a 0.05 s window is
    // 2205 samples.
    const auto first = static_cast<std::size_t>(std::llround(start * audio.sampleRate));
    const auto count = static_cast<std::size_t>(std::llround(length * audio.sampleRate));
    if (count == 0 || first + count > audio.samples.size()) {
        return kSilenceDecibels;
    }
    double sum = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        sum += double(audio.samples[i]) * audio.samples[i];
    }
    const double rms = std::sqrt(sum / double(count));
    // Clamped so that very quiet windows never read below the silence floor.
    return rms > 0.0 ? std::max(kSilenceDecibels, 20.0 * std::log10(rms)) : kSilenceDecibels;
}

double loudestDecibels(const Audio& audio, double from, double to, double length) {
    double loudest = kSilenceDecibels;
    // Caps the starts so each window ends inside the recording; a recording shorter than one
    // window lets no start through, and the floor is returned.
    const double last = std::min(to, audio.seconds() - length);
    for (double start = std::max(0.0, from); start <= last; start += kStepSeconds) {
        loudest = std::max(loudest, windowDecibels(audio, start, length));
    }
    return loudest;
}

std::optional<double> firstSound(const Audio& audio, double from, double threshold, double length) {
    const double last = audio.seconds() - length;
    for (double start = std::max(0.0, from); start <= last; start += kStepSeconds) {
        if (windowDecibels(audio, start, length) > threshold) {
            return start;
        }
    }
    return std::nullopt;
}

}  // namespace e2e
