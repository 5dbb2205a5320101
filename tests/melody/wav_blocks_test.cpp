// The WAV file as it is handed on: a header whose sizes match the bytes that
// follow, blocks that stay small however long the melody, a sink's refusal
// that stops the rendering and comes back as it was said, and the file on
// disk holding exactly the rendered bytes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/audio.h"
#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "melody/wav/wav_header.h"

namespace {

// Reads count bytes little-endian, as RIFF stores numbers: bytes 2C 00 00 00 give 44. The bytes
// from at to at + count must lie within the span.
std::uint32_t numberAt(std::span<const std::byte> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

// The four bytes at the given offset, as a chunk id such as "RIFF".
std::string textAt(std::span<const std::byte> bytes, std::size_t at) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i)
        text += static_cast<char>(bytes[at + i]);
    return text;
}

// Sixteen degrees per loop. The expected frame count below takes a fifth of a second of sound for
// each note.
orolune::melody::Recording recordingOf(int loops) {
    orolune::melody::Recording recording;
    recording.degrees = {3, 2, 3, 1, 1, 2, 0, 0, 2, 4, 4, 4, 4, 4, 8, 6};
    recording.loops = loops;
    return recording;
}

// Every block the rendering hands on, in order.
struct Collected {
    std::vector<std::vector<std::byte>> blocks;

    // Copies each block into its own vector, so sizes and order can be checked afterwards. The
    // sink never refuses.
    orolune::melody::WavSink sink() {
        return [this](std::span<const std::byte> block) {
            blocks.emplace_back(block.begin(), block.end());
            return orolune::done();
        };
    }
    std::vector<std::byte> whole() const {
        std::vector<std::byte> bytes;
        for (const auto& block : blocks)
            bytes.insert(bytes.end(), block.begin(), block.end());
        return bytes;
    }
    std::size_t largest() const {
        std::size_t size = 0;
        for (const auto& block : blocks)
            size = std::max(size, block.size());
        return size;
    }
};

struct HeaderCase {
    std::uint32_t frames;
    int sampleRate;
};

class WavHeaderSizes : public testing::TestWithParam<HeaderCase> {};

// For 1000 frames at 48000 Hz, the data chunk is 4000 bytes and the RIFF size is 4036. The byte
// rate is 192000 and the block align is 4, for two channels of 16 bits.
TEST_P(WavHeaderSizes, SayTheFramesAndTheRate) {
    const HeaderCase c = GetParam();
    const auto header = orolune::melody::wavHeader(c.frames, c.sampleRate);
    // Even the largest case fits in 32 bits: 141,164,100 frames give 564,656,400 data bytes and a
    // RIFF size of 564,656,436.
    const std::uint32_t dataBytes = c.frames * 4;
    EXPECT_EQ(textAt(header, 0), "RIFF");
    EXPECT_EQ(numberAt(header, 4, 4), 36 + dataBytes);
    EXPECT_EQ(textAt(header, 8), "WAVE");
    EXPECT_EQ(textAt(header, 12), "fmt ");
    EXPECT_EQ(numberAt(header, 16, 4), 16u);
    EXPECT_EQ(numberAt(header, 20, 2), 1u) << "PCM";
    EXPECT_EQ(numberAt(header, 22, 2), 2u) << "stereo";
    EXPECT_EQ(numberAt(header, 24, 4), static_cast<std::uint32_t>(c.sampleRate));
    EXPECT_EQ(numberAt(header, 28, 4), static_cast<std::uint32_t>(c.sampleRate) * 4);
    EXPECT_EQ(numberAt(header, 32, 2), 4u);
    EXPECT_EQ(numberAt(header, 34, 2), 16u);
    EXPECT_EQ(textAt(header, 36), "data");
    EXPECT_EQ(numberAt(header, 40, 4), dataBytes);
}

// The cases are an empty data chunk, a single frame, a count near the top of the 32-bit range, and
// a second sample rate.
INSTANTIATE_TEST_SUITE_P(Sizes, WavHeaderSizes,
                         testing::Values(HeaderCase{0, orolune::audio::kSampleRate},
                                         HeaderCase{1, orolune::audio::kSampleRate},
                                         HeaderCase{141'164'100, orolune::audio::kSampleRate},
                                         HeaderCase{1000, 48000}),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is built from both numbers, such as "1000FramesAt48000".
                             return std::to_string(info.param.frames) + "FramesAt" +
                                    std::to_string(info.param.sampleRate);
                         });

class WavBlocks : public testing::TestWithParam<int> {};

// The file is as long as its header says, and no block holds more than a
// second of sound, so memory does not follow the length.
TEST_P(WavBlocks, MatchTheHeaderAndStaySmall) {
    const int loops = GetParam();
    auto rendering = orolune::melody::WavRendering::prepare(recordingOf(loops));
    ASSERT_TRUE(rendering) << rendering.reason();
    const std::uint64_t expectedBytes = rendering->fileBytes();
    Collected collected;
    const auto written = rendering->writeTo(collected.sink());
    ASSERT_TRUE(written) << written.reason();

    const std::vector<std::byte> bytes = collected.whole();
    ASSERT_EQ(bytes.size(), expectedBytes);
    // The multiplication by the rate comes before the division by 5, so no fraction of a frame is
    // lost per note. The release adds kWavReleaseMilliseconds of sound once, after the last loop.
    const std::uint64_t frames =
        static_cast<std::uint64_t>(loops) * 16 * orolune::audio::kSampleRate / 5 +
        orolune::audio::kSampleRate * orolune::melody::kWavReleaseMilliseconds / 1000;
    EXPECT_EQ(bytes.size(), 44 + 4 * frames);
    // The RIFF size counts every byte after its own 8-byte "RIFF" id and size field.
    EXPECT_EQ(numberAt(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(numberAt(bytes, 40, 4), bytes.size() - 44);
    EXPECT_EQ(collected.blocks.front().size(), 44u) << "the header comes on its own";
    // One second of stereo 16-bit sound is kSampleRate × 4 bytes.
    EXPECT_LE(collected.largest(), static_cast<std::size_t>(orolune::audio::kSampleRate) * 4);
    // With 12 loops, this comes to 1 + 192 + 1 = 194 blocks.
    EXPECT_EQ(collected.blocks.size(), 1 + 16 * static_cast<std::size_t>(loops) + 1)
        << "the header, a block per note and the release";
}

INSTANTIATE_TEST_SUITE_P(Loops, WavBlocks, testing::Values(1, 3, 12));

// A sink that refuses stops the rendering at once; its reason and exit status
// come back unchanged.
TEST(WavBlocks, StopAtTheSinksRefusal) {
    // The refusal comes at the header (block 0), at the first note (block 1), and partway through
    // the notes (block 5).
    for (const int refusedBlock : {0, 1, 5}) {
        auto rendering = orolune::melody::WavRendering::prepare(recordingOf(2));
        ASSERT_TRUE(rendering) << rendering.reason();
        int calls = 0;
        const auto written = rendering->writeTo([&](std::span<const std::byte>) {
            // The post-increment compares before counting, so the refusal falls on the 0-based
            // call numbered refusedBlock.
            if (calls++ == refusedBlock)
                return orolune::Outcome<void>(orolune::refuse("disk full", 7));
            return orolune::done();
        });
        EXPECT_FALSE(written);
        if (!written) {
            EXPECT_EQ(written.reason(), "disk full");
            EXPECT_EQ(written.exitStatus(), 7);
        }
        // Since the refusing call is call refusedBlock + 1, any later call would show up in this
        // count.
        EXPECT_EQ(calls, refusedBlock + 1) << "nothing is handed on after the refusal";
    }
}

// The file on disk holds the bytes the rendering hands on, and the same
// recording renders the same bytes each time.
TEST(WavFile, HoldsTheRenderedBytes) {
    // The process id in the folder's name keeps concurrent runs from sharing a folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("orolune-wav-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "melody.wav";

    auto toDisk = orolune::melody::WavRendering::prepare(recordingOf(2));
    ASSERT_TRUE(toDisk) << toDisk.reason();
    const auto written = orolune::melody::writeWavFile(file, *toDisk);
    ASSERT_TRUE(written) << written.reason();

    // A second rendering of the same recording, so the comparison also shows that preparing and
    // rendering repeat the same bytes.
    auto inMemory = orolune::melody::WavRendering::prepare(recordingOf(2));
    ASSERT_TRUE(inMemory) << inMemory.reason();
    Collected collected;
    ASSERT_TRUE(inMemory->writeTo(collected.sink()));

    std::ifstream in(file, std::ios::binary);
    std::vector<char> onDisk{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::byte> expected = collected.whole();
    ASSERT_EQ(onDisk.size(), expected.size());
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), expected.begin(),
                           [](char a, std::byte b) { return std::byte(a) == b; }));
    // Only melody.wav may remain in the folder after writing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left beside it";
    std::filesystem::remove_all(folder);
}

// A target that cannot be written is refused with the file's own reason and
// nothing appears.
TEST(WavFile, RefusesATargetThatCannotBeWritten) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orolune-wav-refused-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The folder "missing" is never created, so the file cannot be opened.
    const auto missingFolder = folder / "missing" / "melody.wav";
    auto rendering = orolune::melody::WavRendering::prepare(recordingOf(1));
    ASSERT_TRUE(rendering) << rendering.reason();
    const auto written = orolune::melody::writeWavFile(missingFolder, *rendering);
    EXPECT_FALSE(written);
    if (!written) {
        // The reason must name the target path.
        EXPECT_NE(written.reason().find(missingFolder.string()), std::string::npos)
            << written.reason();
    }
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    std::filesystem::remove_all(folder);
}

}  // namespace
