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

namespace {

struct Event {
    uint32_t tick;     // absolute
    uint8_t status;    // 0xFF for meta events
    uint8_t metaType;  // meta events only
    std::vector<uint8_t> data;
};

struct Smf {
    int format = -1, trackCount = -1, division = -1;
    std::vector<std::vector<Event>> tracks;
};

class Reader {
public:
    explicit Reader(const std::vector<std::byte>& bytes) {
        for (std::byte b : bytes)
            data.push_back(std::to_integer<uint8_t>(b));
    }
    Smf read() {
        Smf smf;
        expectId("MThd");
        if (fixed(4) != 6)
            throw std::runtime_error("header length");
        smf.format = static_cast<int>(fixed(2));
        smf.trackCount = static_cast<int>(fixed(2));
        smf.division = static_cast<int>(fixed(2));
        while (at < data.size()) {
            expectId("MTrk");
            const uint32_t length = fixed(4);
            const std::size_t end = at + length;
            if (end > data.size())
                throw std::runtime_error("track beyond the file");
            smf.tracks.push_back(track(end));
            if (at != end)
                throw std::runtime_error("track length disagrees with its events");
        }
        return smf;
    }

private:
    uint8_t next() {
        if (at >= data.size())
            throw std::runtime_error("unexpected end");
        return data[at++];
    }
    uint32_t fixed(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = (v << 8) | next();
        return v;
    }
    uint32_t variable() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = next();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        throw std::runtime_error("variable-length quantity longer than 4 bytes");
    }
    void expectId(const char* id) {
        for (int i = 0; i < 4; ++i)
            if (next() != static_cast<uint8_t>(id[i]))
                throw std::runtime_error(std::string("expected chunk ") + id);
    }
    std::vector<Event> track(std::size_t end) {
        std::vector<Event> events;
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        while (at < end) {
            if (ended)
                throw std::runtime_error("events after the end of track");
            tick += variable();
            uint8_t status = data.at(at);
            if (status & 0x80)
                ++at;
            else if (running)
                status = running;  // running status: the data byte stays
            else
                throw std::runtime_error("data byte without status");
            Event e{tick, status, 0, {}};
            if (status == 0xFF) {
                e.metaType = next();
                const uint32_t length = variable();
                for (uint32_t i = 0; i < length; ++i)
                    e.data.push_back(next());
                ended = e.metaType == 0x2F;
            } else if (status == 0xF0 || status == 0xF7) {
                const uint32_t length = variable();
                for (uint32_t i = 0; i < length; ++i)
                    e.data.push_back(next());
            } else {
                running = status;
                const int type = status & 0xF0;
                const int count = type == 0xC0 || type == 0xD0 ? 1 : 2;
                for (int i = 0; i < count; ++i) {
                    const uint8_t b = next();
                    if (b & 0x80)
                        throw std::runtime_error("status byte where data was due");
                    e.data.push_back(b);
                }
            }
            events.push_back(e);
        }
        if (!ended)
            throw std::runtime_error("track without its end");
        return events;
    }
    std::vector<uint8_t> data;
    std::size_t at = 0;
};

const Event* findMeta(const std::vector<Event>& track, uint8_t type) {
    for (const Event& e : track)
        if (e.status == 0xFF && e.metaType == type)
            return &e;
    return nullptr;
}

std::string textOf(const Event& e) { return std::string(e.data.begin(), e.data.end()); }

// A note as heard: start and end tick, key, velocity and channel.
struct Note {
    uint32_t on, off;
    int key, velocity, channel;
};

std::vector<Note> notesOf(const std::vector<Event>& track) {
    std::vector<Note> notes;
    std::vector<Note> sounding;
    for (const Event& e : track) {
        const int type = e.status & 0xF0;
        const int channel = e.status & 0x0F;
        const bool on = type == 0x90 && e.data[1] > 0;
        const bool off = type == 0x80 || (type == 0x90 && e.data[1] == 0);
        if (on) {
            sounding.push_back(Note{e.tick, 0, e.data[0], e.data[1], channel});
        } else if (off) {
            for (auto it = sounding.begin(); it != sounding.end(); ++it) {
                if (it->key == e.data[0] && it->channel == channel) {
                    Note n = *it;
                    n.off = e.tick;
                    notes.push_back(n);
                    sounding.erase(it);
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(sounding.empty()) << "notes left sounding at the end";
    return notes;
}

struct Case {
    const char* what;
    melody::Degrees degrees;
    int program;
    int loops;
    std::vector<int> keys;  // the sixteen notes one loop sounds
};

class MidiFileReadBack : public testing::TestWithParam<Case> {};

TEST_P(MidiFileReadBack, HoldsTheMelodyAsThePlayerSendsIt) {
    const Case& c = GetParam();
    melody::Recording recording;
    recording.degrees = c.degrees;
    recording.program = c.program;
    recording.loops = c.loops;
    recording.regionText = "Orolune: view 272,199.5,544,399.1";
    const Smf smf = Reader(melody::standardMidiFile(recording)).read();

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
