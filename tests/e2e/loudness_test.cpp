// The loudness judge of the audio-return run: window levels in dB of full
// scale, the loudest window of a stretch, and where sound begins.
#include "tests/e2e/loudness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace e2e {
namespace {

constexpr int kRate = 44100;

// Silence, then a sine of the given peak amplitude from `from` to `to` seconds.
Audio sineBurst(double seconds, double from, double to, double amplitude) {
    Audio audio;
    audio.sampleRate = kRate;
    audio.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
    for (std::size_t i = static_cast<std::size_t>(from * kRate);
         i < static_cast<std::size_t>(to * kRate) && i < audio.samples.size(); ++i) {
        audio.samples[i] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * 441.0 * double(i) / kRate));
    }
    return audio;
}

TEST(LoudnessTest, WindowLevelIsTheRootMeanSquareInDecibels) {
    const Audio audio = sineBurst(1.0, 0.0, 1.0, 0.5);
    // A sine's RMS is its peak over the square root of two: 0.354, -9.03 dB.
    EXPECT_NEAR(windowDecibels(audio, 0.2), 20.0 * std::log10(0.5 / std::numbers::sqrt2), 0.05);
    EXPECT_EQ(windowDecibels(sineBurst(1.0, 0.0, 0.0, 0.5), 0.2), kSilenceDecibels);
    EXPECT_EQ(windowDecibels(audio, 0.98), kSilenceDecibels) << "runs past the end";
}

TEST(LoudnessTest, LoudestWindowAndFirstSoundOfABurst) {
    struct Case {
        const char* name;
        double burstFrom, burstTo, amplitude;
        double searchFrom, searchTo;
        double loudestDb;  // expected, within 0.1 dB
    };
    const double quiet = 20.0 * std::log10(0.01 / std::numbers::sqrt2);
    const double loud = 20.0 * std::log10(0.8 / std::numbers::sqrt2);
    const Case cases[] = {
        {"burst inside", 1.0, 1.5, 0.8, 0.0, 3.0, loud},
        {"burst after the stretch", 2.5, 2.8, 0.8, 0.0, 1.0, kSilenceDecibels},
        {"quiet burst", 1.0, 1.5, 0.01, 0.5, 2.0, quiet},
    };
    for (const Case& c : cases) {
        const Audio audio = sineBurst(3.0, c.burstFrom, c.burstTo, c.amplitude);
        EXPECT_NEAR(loudestDecibels(audio, c.searchFrom, c.searchTo), c.loudestDb, 0.1) << c.name;
    }
    const auto first = firstSound(sineBurst(3.0, 1.2, 2.0, 0.3), 0.0);
    ASSERT_TRUE(first.has_value());
    EXPECT_NEAR(*first, 1.2, 0.05);
    EXPECT_FALSE(firstSound(sineBurst(3.0, 1.2, 2.0, 0.001), 0.0).has_value())
        << "below -50 dB is no sound";
    EXPECT_FALSE(firstSound(sineBurst(3.0, 1.2, 2.0, 0.3), 2.1).has_value())
        << "the burst ended before the search began";
}

}  // namespace
}  // namespace e2e
