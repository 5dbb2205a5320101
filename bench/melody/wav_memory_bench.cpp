// The peak memory of orolune-melody writing a WAV file, for a short and for
// the longest melody the command allows: the file is rendered and written in
// blocks, so the peak should not follow the file's length.
//
// Runs `orolune-melody --loops N --wav FILE` on a crafted grid in a temporary
// folder, for 10 and 1000 loops, and prints for each the peak resident set of
// the process (getrusage of the waited-for child), the file's size and the
// time it took. The command is the one built beside this benchmark, or the
// one named as the first argument.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gridfile/grid_format.h"

namespace {

// A grid that rises to the south-east, so that the melody has notes to play.
void writeGrid(const std::filesystem::path& file) {
    using namespace orolune::grid;
    std::vector<unsigned char> bytes(kFileBytes);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            storeCell(static_cast<std::uint16_t>(row + column),
                      &bytes[(static_cast<std::size_t>(row) * kColumns + column) * kCellBytes]);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

struct Run {
    bool done = false;
    long peakKilobytes = 0;
    double seconds = 0.0;
};

// Runs the command to its end, its output dropped, and measures it alone.
Run measure(const std::vector<std::string>& argv) {
    std::fflush(stdout);  // the child must not print this process's buffered lines again
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    Run run;
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : OROLUNE_MELODY_COMMAND;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orolune-wav-memory-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto grid = folder / orolune::grid::kGridFileName;
    const auto wav = folder / "melody.wav";
    writeGrid(grid);

    std::printf("orolune-melody --view 400,400,800,800 --wav, peak resident set:\n");
    int status = 0;
    for (const int loops : {10, 1000}) {
        const Run run = measure({command, "--grid", grid.string(), "--view", "400,400,800,800",
                                 "--loops", std::to_string(loops), "--wav", wav.string()});
        if (!run.done) {
            std::fprintf(stderr, "%s failed for %d loops\n", command.c_str(), loops);
            status = 1;
            break;
        }
        const double fileMegabytes = static_cast<double>(std::filesystem::file_size(wav)) / 1e6;
        std::printf("  %4d loops: peak %.1f MB for a file of %.1f MB, %.1f s\n", loops,
                    static_cast<double>(run.peakKilobytes) / 1024.0, fileMegabytes, run.seconds);
        std::filesystem::remove(wav);
    }
    std::filesystem::remove_all(folder);
    return status;
}
