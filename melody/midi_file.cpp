/*
 * Serialises a Recording into the bytes of a Standard MIDI File. A Bytes buffer appends raw bytes,
 * big-endian and variable-length values, and meta events. standardMidiFile fills one buffer each
 * for the header, the tempo track and the note track, then wraps each in a chunk with its
 * four-byte length. Both tracks end at the same tick: the loops times the sixteen notes times the
 * note length in ticks.
 */
#include "melody/midi_file.h"

#include <cstdint>

#include "common/midi_message.h"

namespace orolune::melody {

namespace {

constexpr const char* kTrackName = "Orolune melody";

class Bytes {
public:
    void byte(unsigned value) { out.push_back(static_cast<std::byte>(value & 0xFF)); }
    void bigEndian(uint32_t value, int count) {
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
            byte(value >> shift);
    }
    // Variable-length quantity: seven bits a byte, most significant first.
    void variable(uint32_t value) {
        // Five seven-bit groups cover all 32 bits. 480 splits into 96 and 3 and is written as
        // 0x83, 0x60: every byte but the last carries the continuation bit.
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = static_cast<uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value != 0);
        while (n > 1)
            byte(groups[--n] | 0x80u);
        byte(groups[0]);
    }
    void text(const std::string& s) {
        for (char c : s)
            byte(static_cast<unsigned char>(c));
    }
    // A meta event is the delta time, 0xFF, the type, the payload's length as a variable-length
    // quantity, and then the payload.
    void meta(uint32_t delta, unsigned type, const std::string& payload) {
        variable(delta);
        byte(0xFF);
        byte(type);
        variable(static_cast<uint32_t>(payload.size()));
        text(payload);
    }
    void append(const Bytes& other) { out.insert(out.end(), other.out.begin(), other.out.end()); }
    std::vector<std::byte> out;
};

void chunk(Bytes& file, const char* id, const Bytes& body) {
    file.text(id);
    // The chunk length counts only the body, not the four-byte id or this length field.
    file.bigEndian(static_cast<uint32_t>(body.out.size()), 4);
    file.append(body);
}

}  // namespace

std::vector<std::byte> standardMidiFile(const Recording& recording) {
    // A loop count below 1 still writes the melody once.
    const int loops = recording.loops < 1 ? 1 : recording.loops;
    const uint32_t length = static_cast<uint32_t>(loops) * kNoteCount * kTicksPerNote;

    Bytes header;
    header.bigEndian(1, 2);  // format 1
    header.bigEndian(2, 2);  // tracks
    header.bigEndian(kTicksPerQuarter, 2);

    Bytes tempo;
    tempo.meta(0, 0x03, "Tempo");
    const auto microsecondsPerQuarter = static_cast<uint32_t>(kQuarterLength.count());
    // 60,000,000 / 150 = 400,000 µs per quarter note, written as three bytes, most significant
    // first.
    tempo.meta(0, 0x51,
               std::string{static_cast<char>(microsecondsPerQuarter >> 16),
                           static_cast<char>(microsecondsPerQuarter >> 8),
                           static_cast<char>(microsecondsPerQuarter)});
    // 4/4, 24 clocks per click, 8 thirty-seconds per quarter.
    tempo.meta(0, 0x58, std::string{4, 2, 24, 8});
    // The tempo track's end event waits the whole melody's length, so both tracks end together.
    tempo.meta(length, 0x2F, "");

    Bytes notes;
    notes.meta(0, 0x03, kTrackName);
    notes.meta(0, 0x01, recording.regionText);
    notes.variable(0);
    notes.byte(midi::kProgramChange | kChannel);
    notes.byte(static_cast<unsigned>(recording.program) & 0x7F);
    for (int loop = 0; loop < loops; ++loop) {
        for (int16_t degree : recording.degrees) {
            const auto note = static_cast<unsigned>(noteOfDegree(degree));
            notes.variable(0);
            notes.byte(midi::kNoteOn | kChannel);
            notes.byte(note);
            notes.byte(kVelocity);
            notes.variable(kTicksPerNote);
            notes.byte(midi::kNoteOff | kChannel);
            notes.byte(note);
            notes.byte(0);
        }
    }
    notes.meta(0, 0x2F, "");

    Bytes file;
    chunk(file, "MThd", header);
    chunk(file, "MTrk", tempo);
    chunk(file, "MTrk", notes);
    return file.out;
}

}  // namespace orolune::melody
