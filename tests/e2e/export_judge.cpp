/*
 * Reads back an exported MIDI file and an exported WAV file and lists every way each differs from
 * an ExportExpectation. midiFileFaults parses the file with the standard MIDI file reader and
 * checks the header, the tempo and metre in track 0, then the program, placement and keys of the
 * notes in track 1. wavFileFaults checks the RIFF header and length, runs the note tracker over
 * the audio, and asks whether each 200 ms slot is heard as its melody note. It also checks that
 * the release has died away by the end. Faults are collected as text rather than stopping at the
 * first one, except where nothing further can be read.
 */
#include "tests/e2e/export_judge.h"

#include <cmath>
#include <fstream>

#include "tests/e2e/note_tracker.h"
#include "tests/e2e/wav_file.h"
#include "tests/melody/smf_reader.h"

namespace e2e {

namespace {

// Joins the notes with single spaces, e.g. {60, 62, 64} gives "60 62 64".
std::string describe(const std::vector<int>& notes) {
    std::string text;
    for (int n : notes)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

}  // namespace

std::vector<std::string> midiFileFaults(const std::filesystem::path& file,
                                        const ExportExpectation& expected) {
    std::vector<std::string> faults;
    smf_reader::Smf smf;
    try {
        smf = smf_reader::Reader(smf_reader::fileBytes(file)).read();
    } catch (const std::exception& e) {
        // An unreadable file yields this single fault, as no later check has anything to read.
        return {file.string() + ": not a readable MIDI file: " + e.what()};
    }
    if (smf.format != 1)
        faults.push_back("format " + std::to_string(smf.format) + ", expected 1");
    if (smf.division != 480)
        faults.push_back("division " + std::to_string(smf.division) + ", expected 480");
    if (smf.tracks.size() != 2)
        return faults.push_back("tracks: " + std::to_string(smf.tracks.size())), faults;
    const smf_reader::Event* tempo = smf_reader::findMeta(smf.tracks[0], 0x51);
    // The tempo meta event holds microseconds per quarter note as three big-endian bytes; 400000
    // µs is 0.4 s a beat, which is 150 beats per minute.
    if (!tempo || tempo->data.size() != 3 ||
        ((tempo->data[0] << 16) | (tempo->data[1] << 8) | tempo->data[2]) != 400000)
        faults.push_back("no tempo of 150 beats per minute");
    const smf_reader::Event* metre = smf_reader::findMeta(smf.tracks[0], 0x58);
    // In the time signature, byte 0 is the numerator and byte 1 the denominator as a power of two,
    // so 4 and 2 mean 4/4.
    if (!metre || metre->data.size() < 2 || metre->data[0] != 4 || metre->data[1] != 2)
        faults.push_back("no 4/4 time signature");
    int program = -1;
    for (const auto& e : smf.tracks[1]) {
        if ((e.status & 0xF0) == 0x90 && program < 0)
            faults.push_back("a note before the program change");
        if (e.status == 0xC0)
            program = e.data.at(0);
        // Any channel message other than note on, note off or program change on channel 0 is a
        // fault; meta and system events (0xF0 and up) are passed over.
        if (e.status < 0xF0 && e.status != 0x90 && e.status != 0x80 && e.status != 0xC0)
            faults.push_back("status byte " + std::to_string(e.status) + " beside 0x90/0x80/0xC0");
    }
    if (program != expected.program)
        faults.push_back("program " + std::to_string(program) + ", expected " +
                         std::to_string(expected.program));
    const auto notes = smf_reader::notesOf(smf.tracks[1]);
    if (notes.size() != static_cast<std::size_t>(16 * expected.loops))
        faults.push_back(std::to_string(notes.size()) + " notes, expected " +
                         std::to_string(16 * expected.loops));
    std::vector<int> heard, wanted;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        heard.push_back(notes[i].key);
        wanted.push_back(expected.melody[i % 16]);
        // At 480 ticks a quarter, an eighth is 240 ticks, so note i must start at 240 × i and end
        // 240 ticks later. At the first misplaced note the loop stops, so the keys are compared
        // only up to it.
        if (notes[i].on != 240 * i || notes[i].off != notes[i].on + 240 ||
            notes[i].velocity != 64 || notes[i].channel != 0) {
            faults.push_back("note " + std::to_string(i) +
                             " not an eighth at velocity 64 on "
                             "channel 1 in its place");
            break;
        }
    }
    if (heard != wanted)
        faults.push_back("notes " + describe(heard) + ", expected " + describe(wanted));
    return faults;
}

std::vector<std::string> wavFileFaults(const std::filesystem::path& file,
                                       const ExportExpectation& expected, int notesHeard) {
    std::vector<std::string> faults;
    std::ifstream in(file, std::ios::binary);
    unsigned char head[44] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const int channels = head[22] | (head[23] << 8);
    const int rate = head[24] | (head[25] << 8) | (head[26] << 16) | (head[27] << 24);
    const int bits = head[34] | (head[35] << 8);
    if (std::string(head, head + 4) != "RIFF" || std::string(head + 8, head + 12) != "WAVE")
        return {file.string() + ": not a WAV file"};
    if (channels != 2 || rate != 44100 || bits != 16)
        faults.push_back("format " + std::to_string(channels) + " channels, " +
                         std::to_string(rate) + " Hz, " + std::to_string(bits) +
                         " bits; expected stereo 44100 Hz 16 bits");
    Audio audio;
    std::string error;
    if (!readWav(file.string(), audio, error))
        return faults.push_back(error), faults;
    // With the default 4 loops this is 64 × 0.2 = 12.8 s, so about 13.8 s are expected, within 0.1
    // s.
    const double melodySeconds = expected.loops * 16 * 0.2;
    if (std::fabs(audio.seconds() - (melodySeconds + 1.0)) > 0.1)
        faults.push_back("lasts " + std::to_string(audio.seconds()) + " s, expected " +
                         std::to_string(melodySeconds) + " s and a second of release");
    // Each note's 200 ms slot is looked at one point, the same in every slot:
    // the run there must be the note. The point is the one where most notes
    // are heard, as an instrument's attack and the tracker's frames delay
    // what is heard alike in every slot. A repeated note is one long run
    // over its slots. Notes beyond the scale (120) are not sought.
    const std::vector<NoteRun> runs = trackNotes(audio);
    auto noteAt = [&runs](double at) {
        for (const NoteRun& run : runs)
            if (run.start <= at && at < run.start + run.duration)
                return run.note;
        return kSilence;
    };
    // One more than any possible count, so the first offset tried always sets misheard and slots.
    int misheard = 16 * expected.loops + 1;
    std::string slots;
    // Offsets 20 ms apart inside the slot are tried; the one with the fewest misheard notes is
    // kept, together with its list.
    for (double into = 0.02; into < 0.2; into += 0.02) {
        int wrong = 0;
        std::string where;
        for (int i = 0; i < 16 * expected.loops; ++i) {
            const int wanted = expected.melody[static_cast<std::size_t>(i % 16)];
            if (wanted > 96)
                continue;
            const int heard = noteAt(0.2 * i + into);
            if (heard != wanted) {
                ++wrong;
                where += " " + std::to_string(i) + ":" + noteName(heard) + "/" + noteName(wanted);
            }
        }
        if (wrong < misheard) {
            misheard = wrong;
            slots = where;
        }
    }
    // For example, export_check passes 62 for 4 loops, so up to 64 − 62 = 2 notes may be misheard.
    const int allowed = 16 * expected.loops - notesHeard;
    if (misheard > allowed)
        faults.push_back(std::to_string(misheard) + " notes misheard (slot:heard/expected)" +
                         slots + "; heard:\n" + describeRuns(runs));
    // An RMS above 1e-3 over the last 100 ms means the release has not died away.
    if (rmsBetween(audio, audio.seconds() - 0.1, audio.seconds()) > 1e-3)
        faults.push_back("still sounding at the end of the release");
    return faults;
}

}  // namespace e2e
