// MIDI short messages: packed as the engine sends them, taken apart as the
// outputs play them.
#include "common/midi_message.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace orolune::midi;

// `packed` is computed when the suite is instantiated; `what` names the case in test output.
struct PackingCase {
    const char* what;
    std::uint32_t packed;
    std::uint32_t expected;
};

// Lets gtest name a failing parameter by its description instead of dumping its bytes.
void PrintTo(const PackingCase& c, std::ostream* os) { *os << c.what; }

class MidiMessagePackingTest : public ::testing::TestWithParam<PackingCase> {};

TEST_P(MidiMessagePackingTest, PacksStatusThenDataBytes) {
    // On failure the actual word is streamed in hex, so it can be read byte by byte against
    // `expected`.
    EXPECT_EQ(GetParam().packed, GetParam().expected) << std::hex << GetParam().packed;
}

// Each expected word has the status in the low byte, then data1, then data2, and zero on top: note
// on 72, velocity 64, channel 0 gives 0x90, 0x48, 0x40, so 0x00404890. The last case expects
// status byte 0x00, which is 0x90 plus 0x70 (0x100) cut to its low byte.
INSTANTIATE_TEST_SUITE_P(
    Messages, MidiMessagePackingTest,
    ::testing::Values(
        PackingCase{"note on 72, velocity 64", noteOnMessage(72, 64, 0), 0x00404890},
        PackingCase{"note off 72", noteOffMessage(72, 0), 0x00004880},
        PackingCase{"program change 48", programChangeMessage(48, 0), 0x000030C0},
        PackingCase{"program change 44 (300's low byte)",
                    programChangeMessage(static_cast<std::uint8_t>(300), 0), 0x00002CC0},
        PackingCase{"channel added to the command", noteOnMessage(60, 100, 9), 0x00643C99},
        PackingCase{"note off on the last channel", noteOffMessage(86, 15), 0x0000568F},
        PackingCase{"program change on channel 3", programChangeMessage(127, 3), 0x00007FC3},
        PackingCase{"note 0 and velocity 0", noteOnMessage(0, 0, 0), 0x00000090},
        PackingCase{"only the low 8 bits of each part count", packShortMessage(0x1FF, 0x1AB, 0x3CD),
                    0x00CDABFF},
        PackingCase{"a channel past 15 stays inside the status byte", noteOnMessage(1, 2, 0x70),
                    0x00020100}));

// Round trip over every combination, including 255 in the data bytes, which lies beyond MIDI's
// 7-bit data range.
TEST(ShortMessageTest, UnpackingReversesPacking) {
    for (std::uint32_t status : {0x80u, 0x90u, 0xC0u, 0x9Fu}) {
        for (std::uint32_t data1 : {0u, 72u, 127u, 255u}) {
            for (std::uint32_t data2 : {0u, 64u, 255u}) {
                const ShortMessage m = unpackShortMessage(packShortMessage(status, data1, data2));
                EXPECT_EQ(m.status, status);
                EXPECT_EQ(m.data1, data1);
                EXPECT_EQ(m.data2, data2);
            }
        }
    }
}

TEST(ShortMessageTest, SplitsStatusIntoCommandAndChannel) {
    // 0x99 is note on for channel 9, and 0x3C and 0x64 are its data.
    const ShortMessage m = unpackShortMessage(0x00643C99);
    EXPECT_EQ(m.command(), kNoteOn);
    EXPECT_EQ(m.channel(), 9);
    EXPECT_EQ(unpackShortMessage(0xFF000000).status, 0);  // the top byte is ignored
}

}  // namespace
