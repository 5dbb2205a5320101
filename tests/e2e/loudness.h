// How loud a recording is where a listener would notice a burst: the root
// mean square of short windows, in decibels of full scale.
#pragma once

#include <optional>

#include "tests/e2e/wav_file.h"

namespace e2e {

inline constexpr double kLoudnessWindowSeconds = 0.05;
inline constexpr double kSilenceDecibels = -120.0;  // what a window of zeros reads

// Root mean square of the window starting at `start` seconds, in dB of full
// scale; kSilenceDecibels for silence or a window outside the recording.
double windowDecibels(const Audio& audio, double start, double length = kLoudnessWindowSeconds);

// The loudest window among those starting every 5 ms from `from` up to `to`
// seconds (and ending inside the recording); kSilenceDecibels when none fits.
double loudestDecibels(const Audio& audio, double from, double to,
                       double length = kLoudnessWindowSeconds);

// Where the first window at or after `from` louder than `threshold` dB starts;
// nothing when the recording stays below it.
std::optional<double> firstSound(const Audio& audio, double from, double threshold = -50.0,
                                 double length = kLoudnessWindowSeconds);

}  // namespace e2e
