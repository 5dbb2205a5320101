// orolune-terrain: makes Orolune's elevation grid from an elevation raster.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/terrain/command_line.h"
#include "tools/terrain/conversion_error.h"
#include "tools/terrain/grid_shape.h"
#include "tools/terrain/progress_line.h"
#include "tools/terrain/terrain_conversion.h"

using namespace orolune::terrain;

namespace {

constexpr const char* kProgramName = "orolune-terrain";
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

void printReport(const ConversionRequest& request, const ConversionReport& report) {
    if (report.boxExceedsRaster) {
        std::fprintf(stderr,
                     "%s: warning: the box reaches beyond the raster; cells there are sea\n",
                     kProgramName);
    }
    std::printf("%s: wrote %s and %s (%d x %d, %g..%g E, %g..%g N, %s): %s\n", kProgramName,
                request.output.c_str(), report.header.c_str(), kGridColumns, kGridRows,
                report.box.west, report.box.east, report.box.south, report.box.north,
                resamplingName(report.method), describeSummary(report.summary).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = parseCommandLine(arguments);
    if (std::holds_alternative<HelpRequested>(parsed)) {
        std::fputs(usageText(kProgramName).c_str(), stdout);
        return 0;
    }
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName, error->message.c_str(),
                     kProgramName);
        return kExitUsage;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);

    ProgressLine progressLine(stderr, std::string(kProgramName) + ": resampling");
    ProgressCallback progress;
    if (!line.quiet) {
        progress = [&](double done) { progressLine.update(done); };
    }
    try {
        ConversionReport report = convertTerrain(line.request, progress);
        progressLine.finish();
        if (!line.quiet) {
            printReport(line.request, report);
        }
        return 0;
    } catch (const std::exception& failure) {
        progressLine.finish();
        std::fprintf(stderr, "%s: %s; nothing written\n", kProgramName, failure.what());
        return kExitRefused;
    }
}
