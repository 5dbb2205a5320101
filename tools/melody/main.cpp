// orolune-melody: the melody Orolune plays for a region, printed and written
// as MIDI or WAV files, for scripts and batch use.
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/text.h"
#include "gridfile/grid_header.h"
#include "melody/map_box.h"
#include "melody/midi_file.h"
#include "melody/pitch_mapping.h"
#include "melody/region.h"
#include "melody/route.h"
#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "platform/files/pending_file.h"
#include "routefile/route_module.h"
#include "tools/melody/box_on_grid.h"
#include "tools/melody/builtin_terrain_folder.h"
#include "tools/melody/builtin_terrains.h"
#include "tools/melody/command_line.h"
#include "tools/melody/grid_cells.h"
#include "tools/melody/melody_report.h"
#include "tools/melody/output_checks.h"
#include "tools/melody/route_module_path.h"
#include "tools/options/option_table.h"

namespace {

using orolune::Outcome;
using orolune::refuse;

// The view the options ask for, in grid cells: the view itself, or the box
// placed on the grid by its header.
Outcome<orolune::melody::View> viewAsked(const melody_command::Options& options,
                                         const std::optional<orolune::grid::GeoBox>& gridBox) {
    if (!options.box) {
        const auto [x0, y0, x1, y1] = *options.view;
        const orolune::melody::View view{x0, y0, x1, y1};
        if (!viewMeetsGrid(view))
            return refuse("the view lies wholly outside the grid (0,0 to " +
                          std::to_string(orolune::grid::kColumns) + "," +
                          std::to_string(orolune::grid::kRows) + ")");
        return view;
    }
    if (!gridBox)
        return refuse("--box needs the grid's header " +
                      orolune::grid::headerPathFor(options.grid).string() +
                      " (missing or unreadable); use --view");
    const auto [west, south, east, north] = *options.box;
    const std::optional<orolune::melody::View> view =
        melody_command::viewOnGrid({west, south, east, north}, *gridBox);
    if (!view)
        return refuse("the box lies wholly outside the grid");
    return *view;
}

// A route's profile over the grid, and the name of the file it came from.
struct RoutePlayed {
    std::string file;
    orolune::melody::RouteProfile profile;
};

// The route the options name, read and sampled over the grid; refused for a
// grid without a header, a file that cannot be read as a route, and a route
// without length or wholly outside the grid.
Outcome<RoutePlayed> routeAsked(const melody_command::Options& options,
                                const std::optional<orolune::grid::GeoBox>& gridBox,
                                double xDotWidth, const orolune::melody::AltitudeLookup& lookup) {
    if (!gridBox)
        return refuse("--route needs the grid's header " +
                      orolune::grid::headerPathFor(options.grid).string() +
                      " (missing or unreadable)");
    orolune::route::RouteModule module(melody_command::routeModulePath());
    const Outcome<orolune::route::RouteFile> file =
        module.read(*options.route, {options.layer, options.feature});
    if (!file)
        return file.refusal();
    Outcome<orolune::melody::RouteProfile> sampled =
        orolune::melody::sampleRoute(file->points, *gridBox, xDotWidth, lookup);
    if (!sampled)
        return refuse(orolune::text::quoted(*options.route) + ": " + sampled.reason());
    return RoutePlayed{file->name, std::move(sampled.value())};
}

// The pitch mapping the options ask for: relative, the terrain's absolute
// range (as its header records it), or the range given.
orolune::melody::PitchMapping mappingAsked(const melody_command::Options& options,
                                           const std::optional<orolune::grid::GridHeader>& header) {
    if (!options.absolute)
        return {};
    if (options.range)
        return {orolune::melody::PitchMapping::Kind::Absolute, (*options.range)[0],
                (*options.range)[1]};
    return orolune::melody::terrainMapping(header);
}

// The files the command writes: both opened before any is written, and put
// in place only when every one is complete, so that a failure of either
// leaves both targets as they were. Both are flushed and named beside their
// targets before the first takes its place, which leaves two bare renames.
struct OutputFiles {
    std::optional<orolune::files::PendingFile> midi;
    std::optional<orolune::files::PendingFile> wav;

    Outcome<void> open(const melody_command::Options& options) {
        if (options.midi)
            if (auto opened = midi.emplace(*options.midi).open(); !opened)
                return opened;
        if (options.wav)
            if (auto opened = wav.emplace(*options.wav).open(); !opened)
                return opened;
        return orolune::done();
    }

    Outcome<void> commit() {
        for (auto* file : {&midi, &wav})
            if (*file)
                if (auto prepared = (*file)->prepare(); !prepared)
                    return prepared;
        for (auto* file : {&midi, &wav})
            if (*file)
                if (auto committed = (*file)->commit(); !committed)
                    return committed;
        return orolune::done();
    }
};

Outcome<void> run(const melody_command::Options& options) {
    const Outcome<melody_command::GridCells> grid = melody_command::GridCells::open(options.grid);
    if (!grid)
        return refuse("cannot read the grid " + grid.reason());

    // A header that is there but unusable (another grid's, a broken box) is
    // said once; the grid is then used without a place on the earth.
    const orolune::grid::GridHeaderReading header = orolune::grid::inspectGridHeader(options.grid);
    if (header.ignoredBecause)
        std::cerr << "orolune-melody: the grid's header "
                  << orolune::grid::headerPathFor(options.grid).string()
                  << " is ignored: " << *header.ignoredBecause << "\n";
    const std::optional<orolune::grid::GeoBox>& gridBox = header.box;
    const double xDotWidth = orolune::melody::mapDotWidth(options.dotsPerInch);
    // A box or a route reaching past the grid's edges finds no data there; a
    // view asks the cells exactly as the window does.
    const bool outsideIsNoData = options.box.has_value() || options.route.has_value();
    const orolune::melody::AltitudeLookup lookup = [&grid, outsideIsNoData](double row,
                                                                            double column) {
        if (outsideIsNoData && !orolune::melody::liesInGrid({column, row}))
            return -1.0;
        return grid->altitude(row, column);
    };

    melody_command::Report report;
    orolune::melody::Region region;
    orolune::melody::Melody made;
    std::string regionText;
    if (options.route) {
        Outcome<RoutePlayed> played = routeAsked(options, gridBox, xDotWidth, lookup);
        if (!played)
            return played.refusal();
        made.profile = std::move(played->profile.profile);
        report.route = melody_command::RouteReport{played->file, played->profile.lengthKm,
                                                   std::move(played->profile.along)};
        regionText = "Orolune: route " + played->file + ", " +
                     orolune::text::significant(played->profile.lengthKm, 4) + " km";
    } else {
        const Outcome<orolune::melody::View> asked = viewAsked(options, gridBox);
        if (!asked)
            return asked.refusal();
        const orolune::melody::View view = asked.value();
        region.view = view;
        if (gridBox)
            region.onEarth = orolune::melody::viewOnEarth(view, *gridBox);
        made = orolune::melody::melodyFor(view, xDotWidth, lookup);
        regionText = orolune::melody::regionText(region);
    }
    const orolune::melody::PitchMapping mapping = mappingAsked(options, header.header);
    made.degrees = orolune::melody::melodyDegrees(made.profile, xDotWidth, mapping);
    if (mapping.kind == orolune::melody::PitchMapping::Kind::Absolute)
        regionText += "; " + orolune::melody::mappingText(mapping);

    // Nothing is written unless every output may be.
    if (auto checked = melody_command::checkOutputs(options.grid, options.midi, options.wav);
        !checked)
        return checked;
    OutputFiles outputs;
    if (auto opened = outputs.open(options); !opened)
        return opened;

    orolune::melody::Recording recording;
    recording.degrees = made.degrees;
    recording.program = options.program;
    recording.loops = options.loops;
    recording.regionText = regionText;

    if (outputs.wav) {
        auto prepared = orolune::melody::WavRendering::prepare(recording);
        if (!prepared)
            return refuse("cannot write " + *options.wav + ": " + prepared.reason());
        if (auto written = prepared->writeTo(orolune::melody::pendingFileSink(*outputs.wav));
            !written)
            return written;
    }
    if (outputs.midi)
        if (auto written = outputs.midi->write(orolune::melody::standardMidiFile(recording));
            !written)
            return written;
    if (auto committed = outputs.commit(); !committed)
        return committed;

    report.view = region.view;
    report.box = region.onEarth;
    report.mapping = mapping;
    report.program = options.program;
    report.dotsPerInch = options.dotsPerInch;
    report.xDotWidth = xDotWidth;
    report.made = std::move(made);
    std::cout << (options.json ? melody_command::reportJson(report)
                               : melody_command::reportTable(report));
    return orolune::done();
}

// The one line of a refusal on standard error; bad arguments point to --help.
int refused(const orolune::Refusal& refusal) {
    if (refusal.exitStatus == orolune::kExitBadArguments)
        std::cerr << orolune::options::badArgumentsLine("orolune-melody", refusal.reason);
    else
        std::cerr << "orolune-melody: " << refusal.reason << "\n";
    return refusal.exitStatus;
}

// The grid of the built-in terrain the options name, as the launcher finds it.
Outcome<std::string> builtinGrid(const std::string& name) {
    const Outcome<std::filesystem::path> terrains = melody_command::builtinTerrainFolder();
    if (!terrains)
        return terrains.refusal();
    return melody_command::builtinTerrainGrid(*terrains, name);
}

// The built-in terrains, listed as the launcher lists them: in the order
// the shell sorts their names in under the user's locale.
Outcome<void> listBuiltinTerrains() {
    const Outcome<std::filesystem::path> terrains = melody_command::builtinTerrainFolder();
    if (!terrains)
        return terrains.refusal();
    std::setlocale(LC_COLLATE, "");
    std::cout << melody_command::builtinTerrainList(*terrains);
    return orolune::done();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Outcome<melody_command::Options> parsed = melody_command::parseCommandLine(arguments);
    if (!parsed)
        return refused(parsed.refusal());
    melody_command::Options options = parsed.value();
    if (options.help) {
        std::cout << melody_command::usageText();
        return orolune::kExitDone;
    }
    if (options.listTerrains) {
        const Outcome<void> listed = listBuiltinTerrains();
        return listed ? orolune::kExitDone : refused(listed.refusal());
    }
    if (options.terrain) {
        const Outcome<std::string> grid = builtinGrid(*options.terrain);
        if (!grid)
            return refused(grid.refusal());
        options.grid = *grid;
    }
    const Outcome<void> ran = run(options);
    return ran ? orolune::kExitDone : refused(ran.refusal());
}
