// How fast the WAV export renders, beside FluidSynth's own file renderer (the
// fluidsynth command with -F) rendering the exported MIDI file with the same
// SoundFont, in the same run.
//
// Prints, each the median of several runs:
//   - the export: a WAV of 4 loops (12.8 s of melody and 1 s of release) from
//     the SoundFont search to the last byte, in times faster than real time
//     (goal: at least 60), and the same without the SoundFont's load;
//   - the fluidsynth command rendering the exported MIDI file to a WAV file,
//     the process from start to end (its SoundFont load included), in times
//     faster than real time (goal: the export at least as fast).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/audio.h"
#include "common/melody.h"
#include "melody/midi_file.h"
#include "melody/wav/melody_wav.h"
#include "platform/fluidsynth/fluidsynth_synth.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds of sound in a 16-bit stereo WAV file at the program's rate.
double wavSeconds(const std::filesystem::path& file) {
    return static_cast<double>(std::filesystem::file_size(file) - 44) /
           (orolune::audio::kSampleRate * 4.0);
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Runs a command to its end; false when it could not run or failed.
bool run(const std::vector<std::string>& argv) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The time FluidSynth takes to read the preset the melody plays from the
// SoundFont, with the synthesizer set up as the export sets it up.
double soundFontLoadSeconds(const std::string& soundFont) {
    const auto start = Clock::now();
    auto synth = FluidSynthSynth::create();
    if (!synth || !(*synth)->loadSoundFont(soundFont, orolune::melody::kDefaultInstrument))
        return 0.0;
    return seconds(Clock::now() - start);
}

// The whole export into memory: the SoundFont search and load, then the file.
orolune::Outcome<std::string> exportInto(const orolune::melody::Recording& recording,
                                         std::vector<std::byte>& bytes) {
    auto rendering = orolune::melody::WavRendering::prepare(recording);
    if (!rendering)
        return rendering.refusal();
    bytes.clear();
    bytes.reserve(rendering->fileBytes());
    const auto written = rendering->writeTo([&bytes](std::span<const std::byte> block) {
        bytes.insert(bytes.end(), block.begin(), block.end());
        return orolune::done();
    });
    if (!written)
        return written.refusal();
    return rendering->soundFont();
}

}  // namespace

int main() {
    orolune::melody::Recording recording;
    recording.degrees = {3, 2, 3, 1, 1, 2, 0, 0, 2, 4, 4, 4, 4, 4, 8, 6};
    recording.program = orolune::melody::kDefaultInstrument;
    recording.loops = orolune::melody::kDefaultLoops;
    recording.regionText = "Orolune: benchmark";

    const auto folder = std::filesystem::temp_directory_path() /
                        ("orolune-wav-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto midiFile = folder / "melody.mid";
    const auto exportFile = folder / "export.wav";
    const auto fluidsynthFile = folder / "fluidsynth.wav";
    writeBytes(midiFile, orolune::melody::standardMidiFile(recording));

    std::vector<double> exportTimes, loadTimes, fluidsynthTimes;
    std::string soundFont;
    std::vector<std::byte> bytes;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const auto exported = exportInto(recording, bytes);
        exportTimes.push_back(seconds(Clock::now() - start));
        if (!exported) {
            std::fprintf(stderr, "export failed: %s\n", exported.reason().c_str());
            return 1;
        }
        soundFont = *exported;
        writeBytes(exportFile, bytes);
        loadTimes.push_back(soundFontLoadSeconds(soundFont));

        const auto fluidStart = Clock::now();
        if (!run({"fluidsynth", "-n", "-i", "-q", "-r", std::to_string(orolune::audio::kSampleRate),
                  "-F", fluidsynthFile.string(), soundFont, midiFile.string()})) {
            std::fprintf(stderr, "the fluidsynth command did not render the MIDI file\n");
            return 1;
        }
        fluidsynthTimes.push_back(seconds(Clock::now() - fluidStart));
    }

    const double exportSeconds = wavSeconds(exportFile);
    const double fluidsynthSeconds = wavSeconds(fluidsynthFile);
    const double exportTotal = median(exportTimes);
    const double load = median(loadTimes);
    const double fluidTotal = median(fluidsynthTimes);
    std::printf("SoundFont: %s\n", soundFont.c_str());
    std::printf("WAV export, 4 loops (%.2f s of sound), median of %d runs:\n", exportSeconds,
                kRuns);
    std::printf("  with the SoundFont search and load: %.1f ms, %.0fx real time (goal >= 60x)\n",
                exportTotal * 1e3, exportSeconds / exportTotal);
    std::printf("  of which loading the preset: %.1f ms; without it %.0fx real time\n", load * 1e3,
                exportSeconds / std::max(exportTotal - load, 1e-6));
    std::printf("fluidsynth -F on the exported MIDI file (%.2f s of sound), whole process:\n",
                fluidsynthSeconds);
    std::printf("  %.1f ms, %.0fx real time\n", fluidTotal * 1e3, fluidsynthSeconds / fluidTotal);
    std::printf("export against fluidsynth -F: %.2fx as fast (goal >= 1)\n",
                (exportSeconds / exportTotal) / (fluidsynthSeconds / fluidTotal));
    std::filesystem::remove_all(folder);
    return 0;
}
