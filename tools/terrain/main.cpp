// orolune-terrain: makes Orolune's elevation grid from an elevation raster.

#include <cstdio>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "gridfile/grid_format.h"
#include "tools/options/option_table.h"
#include "tools/terrain/command_line.h"
#include "tools/terrain/progress_line.h"
#include "tools/terrain/terrain_conversion.h"

using namespace orolune::terrain;

namespace {

constexpr const char* kProgramName = "orolune-terrain";

// The warning goes to stderr and the summary line to stdout.
void printReport(const ConversionRequest& request, const ConversionReport& report) {
    if (report.boxExceedsRaster) {
        std::fprintf(stderr,
                     "%s: warning: the box reaches beyond the raster; cells there are sea\n",
                     kProgramName);
    }
    std::printf("%s: wrote %s and %s (%d x %d, %g..%g E, %g..%g N, %s): %s\n", kProgramName,
                request.output.c_str(), report.header.c_str(), orolune::grid::kColumns,
                orolune::grid::kRows, report.box.west, report.box.east, report.box.south,
                report.box.north, resamplingName(report.method),
                describeSummary(report.summary).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program's own name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = parseCommandLine(arguments);
    if (!parsed) {
        std::fputs(orolune::options::badArgumentsLine(kProgramName, parsed.reason()).c_str(),
                   stderr);
        // The parse outcome carries its own exit status.
        return parsed.exitStatus();
    }
    if (std::holds_alternative<HelpRequested>(*parsed)) {
        std::fputs(usageText(kProgramName).c_str(), stdout);
        return orolune::kExitDone;
    }
    const CommandLine& line = std::get<CommandLine>(*parsed);

    // This is made even in quiet mode. If update never ran, finish prints nothing.
    ProgressLine progressLine(stderr, std::string(kProgramName) + ": resampling");
    ProgressCallback progress;
    if (!line.quiet) {
        // Quiet mode leaves the callback empty.
        progress = [&](double done) { progressLine.update(done); };
    }
    const auto report = convertTerrain(line.request, progress);
    // Ends the progress line before any further message, so a refusal or the report starts on a
    // line of its own.
    progressLine.finish();
    if (!report) {
        // A refused conversion writes nothing, so the message says so.
        std::fprintf(stderr, "%s: %s; nothing written\n", kProgramName, report.reason().c_str());
        return report.exitStatus();
    }
    if (!line.quiet) {
        printReport(line.request, *report);
    }
    return orolune::kExitDone;
}
