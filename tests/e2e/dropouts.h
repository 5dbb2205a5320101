// Finds where the sound stops dead: an audio output that runs dry is filled
// with exact digital silence, which no instrument's release ever reaches.
#pragma once

#include <vector>

#include "tests/e2e/wav_file.h"

namespace e2e {

struct Dropout {
    double start = 0, duration = 0;  // seconds
};

// Stretches of at least `shortest` seconds where every sample is within
// `floor` of zero, between `from` and `to`.
std::vector<Dropout> findDropouts(const Audio& audio, double from, double to,
                                  double shortest = 0.005, float floor = 2.0f / 32768);

double totalSeconds(const std::vector<Dropout>& dropouts);

}  // namespace e2e
