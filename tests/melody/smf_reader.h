// A reader of Standard MIDI Files written from the file format itself
// (chunks, variable-length delta times, running status, meta and system
// exclusive events), so tests check the exports without the writer's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace smf_reader {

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
    // Each byte is copied out as an unsigned 8-bit value, so the bit tests against 0x80 and the
    // comparisons with chunk ids work on values from 0 to 255.
    explicit Reader(const std::vector<std::byte>& bytes) {
        for (std::byte b : bytes)
            data.push_back(std::to_integer<uint8_t>(b));
    }
    // The header chunk must come first and must declare a length of exactly 6. After it, every
    // chunk up to the last byte must be an MTrk, and any other chunk id throws. The tracks vector
    // grows with each track read, independently of trackCount, and division is kept as the raw
    // 16-bit value.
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
            // The end is checked against the file's size before any event is parsed, so a declared
            // length that runs past the bytes throws at once.
            const std::size_t end = at + length;
            if (end > data.size())
                throw std::runtime_error("track beyond the file");
            smf.tracks.push_back(track(end));
            // An event is bounded only by the file's size through next(), so its last bytes can
            // run past the track's end. This check then catches a track whose events use more or
            // fewer bytes than it declared.
            if (at != end)
                throw std::runtime_error("track length disagrees with its events");
        }
        return smf;
    }

private:
    // Every read goes through here, so a file cut short throws instead of indexing past the data.
    uint8_t next() {
        if (at >= data.size())
            throw std::runtime_error("unexpected end");
        return data[at++];
    }
    // Reads big-endian, as the file format does: bytes 00 00 00 06 give 6.
    uint32_t fixed(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = (v << 8) | next();
        return v;
    }
    // Each byte gives 7 bits, and a set high bit means another byte follows. For example, 0x81
    // 0x00 gives 128 and 0x7F gives 127. A fifth byte is never read.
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
            // The end-of-track meta event must be the last event, so any bytes after it throw.
            if (ended)
                throw std::runtime_error("events after the end of track");
            tick += variable();
            // This peeks without advancing. Under running status the byte is the first data byte,
            // and the data loop below must still read it.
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
                // Only channel messages set the running status. Program change (0xC0) and channel
                // pressure (0xD0) take one data byte, and every other type here takes two.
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
        // A track that runs out of bytes before its end-of-track event throws, even if every event
        // parsed.
        if (!ended)
            throw std::runtime_error("track without its end");
        return events;
    }
    std::vector<uint8_t> data;
    std::size_t at = 0;
};

// Returns the first meta event of that type, or nullptr. The pointer points into the track and
// stays valid only while that vector is unchanged.
inline const Event* findMeta(const std::vector<Event>& track, uint8_t type) {
    for (const Event& e : track)
        if (e.status == 0xFF && e.metaType == type)
            return &e;
    return nullptr;
}

inline std::string textOf(const Event& e) { return std::string(e.data.begin(), e.data.end()); }

// A note as heard: start and end tick, key, velocity and channel.
struct Note {
    uint32_t on, off;
    int key, velocity, channel;
};

// A note-on with velocity 0 counts as a note-off. Each off closes the earliest sounding note with
// the same key and channel, and an off with no match is dropped. Notes come out in the order they
// end, with unended ones last.
inline std::vector<Note> notesOf(const std::vector<Event>& track) {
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
    // A note never ended is kept with an end before its start, which no
    // check of a note's length lets pass.
    for (Note n : sounding) {
        n.off = 0;
        notes.push_back(n);
    }
    return notes;
}

// The file's bytes, for Reader.
inline std::vector<std::byte> fileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened yields no bytes, and Reader::read then throws "unexpected end".
    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes;
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
        bytes.push_back(static_cast<std::byte>(*it));
    return bytes;
}

}  // namespace smf_reader
