/*
 * Finds stretches of near-zero samples within a time span, and sums their lengths. findDropouts
 * turns the span's bounds into clamped sample indices, then walks the samples once, noting where
 * each quiet stretch begins and keeping it when sound returns, if it lasted long enough.
 */
#include "tests/e2e/dropouts.h"

#include <algorithm>
#include <cmath>

namespace e2e {

std::vector<Dropout> findDropouts(const Audio& audio, double from, double to, double shortest,
                                  float floor) {
    std::vector<Dropout> found;
    const auto index = [&](double t) {
        return static_cast<std::size_t>(
            std::clamp(t * audio.sampleRate, 0.0, double(audio.samples.size())));
    };
    const std::size_t end = index(to);
    std::size_t quietFrom = 0;
    bool quiet = false;
    for (std::size_t i = index(from); i <= end; ++i) {
        // The loop visits one index past the last sample read, and there silent is false: this
        // closes a stretch that is still quiet at the span's end, which would otherwise be lost.
        const bool silent = i < end && std::fabs(audio.samples[i]) <= floor;
        if (silent && !quiet)
            quietFrom = i;
        if (!silent && quiet) {
            const double seconds = double(i - quietFrom) / audio.sampleRate;
            if (seconds >= shortest)
                found.push_back({double(quietFrom) / audio.sampleRate, seconds});
        }
        quiet = silent;
    }
    return found;
}

double totalSeconds(const std::vector<Dropout>& dropouts) {
    double total = 0;
    for (const Dropout& d : dropouts)
        total += d.duration;
    return total;
}

}  // namespace e2e
