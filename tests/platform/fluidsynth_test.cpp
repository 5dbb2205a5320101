// The real synthesizer behind the default output: it sounds the right pitch
// when rendered offline, and opening it fails cleanly when it cannot work.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/audio.h"
#include "platform/audio/pause_silencer.h"
#include "platform/audio/sample_clock.h"
#include "platform/audio/timed_renderer.h"
#include "platform/fluidsynth/fluidsynth_output.h"
#include "platform/fluidsynth/fluidsynth_synth.h"
#include "platform/sound_font/sound_font_search.h"

namespace {

const std::string kDefaultSoundFontPath = orolune::sound::standardSoundFontPlaces().front();

bool soundFontInstalled() { return std::filesystem::exists(kDefaultSoundFontPath); }

// The synthesizer with the SoundFont loaded, as the default output opens it;
// null when either step is refused.
std::unique_ptr<FluidSynthSynth> synthWith(const std::string& soundFontPath) {
    auto created = FluidSynthSynth::create();
    if (!created || !(*created)->loadSoundFont(soundFontPath))
        return nullptr;
    return std::move(*created);
}

// Power of one frequency in the signal (Goertzel).
double powerAt(const std::vector<float>& samples, double frequency, double sampleRate) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious -
           coefficient * previous * beforePrevious;
}

double strongestFrequency(const std::vector<float>& samples, double from, double to,
                          double sampleRate) {
    double best = from;
    double bestPower = -1.0;
    for (double f = from; f <= to; f += 1.0) {
        const double power = powerAt(samples, f, sampleRate);
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

std::vector<float> renderMono(FluidSynthSynth& synth, int frames) {
    std::vector<float> leftRight(2 * static_cast<std::size_t>(frames));
    constexpr int kBlock = 512;
    for (int done = 0; done < frames; done += kBlock) {
        const int count = std::min(kBlock, frames - done);
        EXPECT_TRUE(synth.renderInterleaved(leftRight.data() + 2 * done, count));
    }
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.5f * (leftRight[2 * i] + leftRight[2 * i + 1]);
    }
    return mono;
}

double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(FluidSynthSynthTest, Note72SoundsAtC5) {
    if (!soundFontInstalled()) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kDefaultSoundFontPath;
    }
    auto synth = synthWith(kDefaultSoundFontPath);
    ASSERT_NE(synth, nullptr);

    const int halfSecond = orolune::audio::kSampleRate / 2;
    const std::vector<float> before = renderMono(*synth, halfSecond / 4);
    synth->play(0x00404890);  // note on 72, velocity 64, channel 0
    const std::vector<float> sounding = renderMono(*synth, halfSecond);

    EXPECT_LT(rms(before), 1e-6) << "silent before the note";
    ASSERT_GT(rms(sounding), 1e-3) << "the note sounds";

    const double c5 = 440.0 * std::pow(2.0, (72 - 69) / 12.0);  // 523.25 Hz
    const double semitone = std::pow(2.0, 1.0 / 12.0);
    const double found = strongestFrequency(sounding, 200.0, 2000.0, orolune::audio::kSampleRate);
    EXPECT_GT(found, c5 / semitone);
    EXPECT_LT(found, c5 * semitone);

    synth->play(0x00004880);             // note off 72
    renderMono(*synth, halfSecond * 2);  // let the release die away
    EXPECT_LT(rms(renderMono(*synth, halfSecond / 4)), rms(sounding) / 100.0) << "the note ends";
}

TEST(FluidSynthOutputTest, OpenFailsWithoutTheSoundFont) {
    const std::string missing = "/nonexistent/orolune/missing.sf2";
    EXPECT_EQ(synthWith(missing), nullptr);
    auto created = FluidSynthSynth::create();
    ASSERT_TRUE(created) << created.reason();
    const auto loaded = (*created)->loadSoundFont(missing);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.reason(), missing + ": not a SoundFont that can be loaded");
    const MidiOutputOpening opening = FluidSynthOutput::start(nullptr);
    EXPECT_EQ(opening.output, nullptr);
    EXPECT_EQ(opening.result, kMidiError);
}

// The output opens as soon as the synthesizer is there; the audio connection
// follows on its own threads, and without any audio server the output takes
// every message and stays silent.
TEST(FluidSynthOutputTest, OpensWithoutAnAudioServer) {
    if (!soundFontInstalled()) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kDefaultSoundFontPath;
    }
    setenv("PULSE_SERVER", "unix:/nonexistent/orolune/pulse/native", 1);
    MidiOutputOpening opening = FluidSynthOutput::start(synthWith(kDefaultSoundFontPath));
    ASSERT_NE(opening.output, nullptr);
    EXPECT_EQ(opening.result, kMidiOk);
    EXPECT_EQ(opening.output->sendShortMessage(0x00404890), kMidiOk);
    EXPECT_FALSE(opening.output->waitUntilSounding(std::chrono::milliseconds(300)));
    EXPECT_EQ(opening.output->sendShortMessage(0x00004880), kMidiOk);
    opening.output.reset();  // closes at once, with no server to wait for
}

// The loudest 50 ms, as root mean square, of interleaved stereo audio.
double loudestWindow(const std::vector<float>& leftRight) {
    const std::size_t window = 2 * static_cast<std::size_t>(orolune::audio::kSampleRate / 20);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= leftRight.size(); start += window / 10) {
        loudest = std::max(loudest, rms(std::vector<float>(leftRight.begin() + start,
                                                           leftRight.begin() + start + window)));
    }
    return loudest;
}

std::vector<float> renderThrough(const orolune::audio::RenderSource& source, int frames) {
    std::vector<float> leftRight;
    constexpr int kBlock = 220;  // 5 ms, as the audio server asks
    std::vector<float> block(2 * kBlock);
    for (int done = 0; done < frames; done += kBlock) {
        source(block.data(), kBlock);
        leftRight.insert(leftRight.end(), block.begin(), block.end());
    }
    return leftRight;
}

// Notes sent while the audio output asks for nothing (no server, a server
// stopped or gone) do not sound together when it asks again: the first
// second after the pause is no louder than one note of normal play, and the
// next note sounds as usual.
TEST(FluidSynthOutputTest, NotesSentWhileNothingRendersNeverSoundTogether) {
    if (!soundFontInstalled()) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kDefaultSoundFontPath;
    }
    auto synth = synthWith(kDefaultSoundFontPath);
    ASSERT_NE(synth, nullptr);
    const auto timed = FluidSynthOutput::timedRenderer(*synth);
    timed->send(0x000030C0);  // the strings, whose notes sound long
    const orolune::audio::RenderSource source = FluidSynthOutput::renderSource(*synth, *timed);
    const int second = static_cast<int>(orolune::audio::kSampleRate);

    renderThrough(source, second / 10);
    timed->send(0x00404890);  // note on 72
    std::vector<float> normal = renderThrough(source, second / 5);
    timed->send(0x00004880);  // note off 72
    const std::vector<float> release = renderThrough(source, second);
    normal.insert(normal.end(), release.begin(), release.end());
    const double normalLevel = loudestWindow(normal);
    ASSERT_GT(normalLevel, 1e-3) << "a note of normal play sounds";

    // The output pauses longer than a note; the melody goes on meanwhile.
    const auto pauseEnds =
        std::chrono::steady_clock::now() + 2 * orolune::audio::PauseSilencer::kLongestPause;
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t key = 72U + 2U * static_cast<std::uint32_t>(i % 8);
        timed->send(0x00400090U | (key << 8U));
        timed->send(0x00000080U | (key << 8U));
    }
    std::this_thread::sleep_until(pauseEnds);
    const double afterPause = loudestWindow(renderThrough(source, second));
    EXPECT_LE(20.0 * std::log10(afterPause / normalLevel), 1.0)
        << "the notes sent during the pause sounded together";

    timed->send(0x00404890);
    EXPECT_GT(loudestWindow(renderThrough(source, second / 5)), normalLevel / 4.0)
        << "a note after the pause sounds";
}

struct OnsetCase {
    std::vector<int> blockFrames;  // sizes of the blocks asked for, in turn, over and over
    std::int64_t noteFrame;        // where the note is sent to start
};

// A note sent with a time starts at its frame, however the output cuts its
// blocks: within FluidSynth's own step of 64 frames and the first few, all
// but silent, frames of the piano's attack; never before.
TEST(FluidSynthOutputTest, ANoteWithATimeStartsAtItsFrame) {
    if (!soundFontInstalled()) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kDefaultSoundFontPath;
    }
    constexpr std::chrono::milliseconds kDelay{25};
    const OnsetCase cases[] = {
        {{220}, 3000}, {{1000, 37, 512}, 3000}, {{64}, 4999}, {{4096}, 5123}};
    for (const OnsetCase& c : cases) {
        SCOPED_TRACE(c.noteFrame);
        auto synth = synthWith(kDefaultSoundFontPath);
        ASSERT_NE(synth, nullptr);
        const orolune::audio::SampleClock frames(orolune::audio::kSampleRate, kDelay,
                                                 orolune::audio::PauseSilencer::kLongestPause);
        const auto origin = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        auto now = origin;
        orolune::audio::TimedRenderer timed(
            [&synth](std::uint32_t message) { synth->play(message); },
            [&synth](float* leftRight, int count) {
                ASSERT_TRUE(synth->renderInterleaved(leftRight, count));
            },
            kDelay, orolune::audio::PauseSilencer::kLongestPause, [&now] { return now; });
        // Sent in time: a block before its own is asked for.
        timed.sendAt(0x00404890, origin - kDelay + frames.framesToDuration(c.noteFrame));

        std::vector<float> leftRight;
        std::size_t next = 0;
        while (leftRight.size() < 2 * static_cast<std::size_t>(c.noteFrame + 4096)) {
            const int count = c.blockFrames[next++ % c.blockFrames.size()];
            std::vector<float> block(2 * static_cast<std::size_t>(count));
            now = origin + frames.framesToDuration(static_cast<std::int64_t>(leftRight.size() / 2));
            timed.render(block.data(), count);
            leftRight.insert(leftRight.end(), block.begin(), block.end());
        }
        const auto firstSound = std::find_if(leftRight.begin(), leftRight.end(), [](float sample) {
            return std::fabs(sample) > 1e-6f;
        });
        ASSERT_NE(firstSound, leftRight.end()) << "the note sounds";
        const auto onset = (firstSound - leftRight.begin()) / 2;
        EXPECT_GE(onset, c.noteFrame);
        constexpr int kStepAndAttack = 64 + 16;
        EXPECT_LE(onset, c.noteFrame + kStepAndAttack);
    }
}

}  // namespace
