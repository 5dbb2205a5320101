// orolune-melody: the melody Orolune plays for a region, printed and written
// as MIDI or WAV files, for scripts and batch use.
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "gridfile/grid_header.h"
#include "melody/map_box.h"
#include "melody/midi_file.h"
#include "melody/region.h"
#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "platform/files/whole_file.h"
#include "tools/melody/command_line.h"
#include "tools/melody/grid_cells.h"
#include "tools/melody/melody_report.h"

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kBadArguments = 2;

int refuse(const std::string& reason) {
    std::cerr << "orolune-melody: " << reason << "\n";
    return kRefused;
}

// Whether any cell of the view lies inside the grid.
bool reachesTheGrid(const melody::View& v) {
    auto overlaps = [](double a, double b, double size) {
        const double low = std::min(a, b), high = std::max(a, b);
        return high >= 0 && low < size;
    };
    return overlaps(v.xBegin, v.xEnd, melody::kGridColumns) &&
           overlaps(v.yBegin, v.yEnd, melody::kGridRows);
}

int run(const melody_command::Options& options) {
    std::string reason;
    const std::optional<melody_command::GridCells> grid =
        melody_command::GridCells::open(options.grid, reason);
    if (!grid)
        return refuse("cannot read the grid " + reason);

    melody::Region region;
    melody::View view;
    const std::optional<orolune::grid::GeoBox> gridBox =
        orolune::grid::readGridHeader(options.grid);
    if (options.box) {
        if (!gridBox)
            return refuse("--box needs the grid's header " +
                          orolune::grid::headerPathFor(options.grid).string() +
                          " (missing or unreadable); use --view");
        const auto [west, south, east, north] = *options.box;
        const melody::LonLatBox box{west, south, east, north};
        view = melody::viewOfBox(box, *gridBox);
        if (!reachesTheGrid(view))
            return refuse("the box lies wholly outside the grid");
    } else {
        const auto [x0, y0, x1, y1] = *options.view;
        view = melody::View{x0, y0, x1, y1};
    }
    region.view = view;
    if (gridBox)
        region.onEarth = melody::viewOnEarth(view, *gridBox);

    // Nothing is written unless every output may be.
    for (const std::optional<std::string>& output : {options.midi, options.wav})
        if (output)
            if (const auto refusal = orolune::files::refuseUnlessReplaceable(*output))
                return refuse(*refusal);

    const double xDotWidth = melody::mapDotWidth(options.dotsPerInch);
    // A box reaching past the grid's edges finds no data there; a view asks
    // the cells exactly as the window does.
    const bool outsideIsNoData = options.box.has_value();
    const melody::Melody made =
        melody::melodyFor(view, xDotWidth, [&grid, outsideIsNoData](double row, double column) {
            if (outsideIsNoData && (row < 0 || row >= melody::kGridRows || column < 0 ||
                                    column >= melody::kGridColumns))
                return -1.0;
            return grid->altitude(row, column);
        });

    melody::Recording recording;
    recording.degrees = made.degrees;
    recording.program = options.program;
    recording.loops = options.loops;
    recording.regionText = melody::regionText(region);

    std::optional<melody::WavRendering> wav;
    if (options.wav) {
        auto prepared = melody::WavRendering::prepare(recording);
        if (!prepared)
            return refuse("cannot write " + *options.wav + ": " + prepared.reason());
        wav.emplace(std::move(*prepared));
    }
    if (options.midi) {
        const std::vector<std::byte> midi = melody::standardMidiFile(recording);
        if (const auto failure = orolune::files::writeFileWhole(*options.midi, midi))
            return refuse(*failure);
    }
    if (wav)
        if (const auto written = melody::writeWavFile(*options.wav, *wav); !written)
            return refuse(written.reason());

    const melody_command::Report report{
        view, region.onEarth, options.program, options.dotsPerInch, xDotWidth, made};
    std::cout << (options.json ? melody_command::reportJson(report)
                               : melody_command::reportTable(report));
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = melody_command::parseCommandLine(arguments);
    if (const auto* bad = std::get_if<melody_command::BadArguments>(&parsed)) {
        std::cerr << "orolune-melody: " << bad->reason << " (see --help)\n";
        return kBadArguments;
    }
    const auto& options = std::get<melody_command::Options>(parsed);
    if (options.help) {
        std::cout << melody_command::usageText();
        return kDone;
    }
    return run(options);
}
