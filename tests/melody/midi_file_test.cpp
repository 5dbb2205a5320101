// The exported Standard MIDI File read back by a reader written here from the
// file format itself (chunks, variable-length delta times, running status,
// meta events), not from the writer: format, division, tempo, metre,
// program, the notes with their times, channel and velocity, and the loops.
#include "melody/midi_file.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/melody/smf_reader.h"

namespace {

using namespace smf_reader;

struct Case {
    const char* what;
    orolune::melody::Degrees degrees;
    int program;
    int loops;
    std::vector<int> keys;  // the sixteen notes one loop sounds
};

class MidiFileReadBack : public testing::TestWithParam<Case> {};

TEST_P(MidiFileReadBack, HoldsTheMelodyAsThePlayerSendsIt) {
    const Case& c = GetParam();
    orolune::melody::Recording recording;
    recording.degrees = c.degrees;
    recording.program = c.program;
    recording.loops = c.loops;
    recording.regionText = "Orolune: view 272,199.5,544,399.1";
    const Smf smf = Reader(orolune::melody::standardMidiFile(recording)).read();

    EXPECT_EQ(smf.format, 1);
    EXPECT_EQ(smf.trackCount, 2);
    ASSERT_EQ(smf.tracks.size(), 2u);
    EXPECT_EQ(smf.division, 480);

    // Tempo track: 400000 µs per quarter is 150 beats per minute; 4/4.
    const Event* tempo = findMeta(smf.tracks[0], 0x51);
    ASSERT_NE(tempo, nullptr);
    ASSERT_EQ(tempo->data.size(), 3u);
    EXPECT_EQ((tempo->data[0] << 16) | (tempo->data[1] << 8) | tempo->data[2], 400000);
    EXPECT_EQ(tempo->tick, 0u);
    const Event* metre = findMeta(smf.tracks[0], 0x58);
    ASSERT_NE(metre, nullptr);
    EXPECT_EQ(metre->data.at(0), 4);
    EXPECT_EQ(metre->data.at(1), 2);  // a quarter note: 2 to the power 2
    EXPECT_TRUE(notesOf(smf.tracks[0]).empty()) << "the tempo track holds no notes";

    const std::vector<Event>& track = smf.tracks[1];
    const Event* name = findMeta(track, 0x03);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(textOf(*name).empty());
    const Event* region = findMeta(track, 0x01);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(textOf(*region), recording.regionText);

    // The program change comes before the first note, on channel 1.
    int programs = 0;
    for (const Event& e : track) {
        if ((e.status & 0xF0) == 0x90) {
            EXPECT_EQ(programs, 1) << "program change before the first note";
        }
        if ((e.status & 0xF0) == 0xC0) {
            ++programs;
            EXPECT_EQ(e.status, 0xC0);
            EXPECT_EQ(e.data[0], c.program);
        }
    }
    EXPECT_EQ(programs, 1);

    // Every note: 240 ticks (an eighth, 200 ms at 150 bpm) after the last,
    // lasting 240 ticks, velocity 64, channel 1; status bytes 0x90 and 0x80.
    for (const Event& e : track)
        if (e.status < 0xF0) {
            EXPECT_TRUE(e.status == 0x90 || e.status == 0x80 || e.status == 0xC0)
                << "status " << int(e.status);
        }
    const std::vector<Note> notes = notesOf(track);
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(16 * c.loops));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        EXPECT_EQ(notes[n].on, 240 * n) << "note " << n;
        EXPECT_EQ(notes[n].off - notes[n].on, 240u) << "note " << n;
        EXPECT_EQ(notes[n].key, c.keys[n % 16]) << "note " << n;
        EXPECT_EQ(notes[n].velocity, 64);
        EXPECT_EQ(notes[n].channel, 0);
    }
    // Both tracks last the loops: two bars of 4/4 a loop.
    const uint32_t length = static_cast<uint32_t>(c.loops) * 2 * 4 * 480;
    EXPECT_EQ(smf.tracks[0].back().tick, length);
    EXPECT_EQ(track.back().tick, length);
}

INSTANTIATE_TEST_SUITE_P(
    Melodies, MidiFileReadBack,
    testing::Values(Case{"StartUpScale",
                         {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7},
                         48,
                         4,
                         {72, 74, 76, 77, 79, 81, 83, 84, 72, 74, 76, 77, 79, 81, 83, 84}},
                    Case{"NoDataIsNote120",
                         {8, -1, 0, -16, 9, 4, 4, 4, -1, -1, -1, -1, 8, 8, 0, 0},
                         73,
                         4,
                         {86, 120, 72, 120, 120, 79, 79, 79, 120, 120, 120, 120, 86, 86, 72, 72}},
                    // Repeated keys across the loop seam, long files: delta times need
                    // more than one byte of length.
                    Case{"OneLoopPiano",
                         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                         0,
                         1,
                         std::vector<int>(16, 76)},
                    Case{"ManyLoops",
                         {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1},
                         127,
                         40,
                         {72, 74, 76, 77, 79, 81, 83, 84, 86, 84, 83, 81, 79, 77, 76, 74}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
