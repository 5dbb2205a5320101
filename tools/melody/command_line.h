// The arguments of orolune-melody, read into what the command does.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/melody.h"
#include "common/outcome.h"
#include "common/screen.h"
#include "gridfile/grid_format.h"
#include "melody/map_box.h"

namespace melody_command {

struct Options {
    std::string grid = orolune::grid::kGridFileName;
    // A built-in terrain whose grid to read instead of --grid's.
    std::optional<std::string> terrain;
    // Only list the built-in terrains.
    bool listTerrains = false;
    std::optional<std::array<double, 4>> view;  // X0,Y0,X1,Y1 in grid cells
    // WEST,SOUTH,EAST,NORTH in degrees; across 180° EAST lies beyond 180.
    std::optional<std::array<double, 4>> box;
    // A route file, and the layer and feature of it to read.
    std::optional<std::string> route;
    std::optional<std::string> layer;
    std::optional<long long> feature;
    // Absolute pitch over the terrain's range, or over `range` (LOW, HIGH in
    // metres) when given.
    bool absolute = false;
    std::optional<std::array<double, 2>> range;
    int program = orolune::melody::kDefaultInstrument;
    int loops = orolune::melody::kDefaultLoops;
    std::optional<std::string> midi;
    std::optional<std::string> wav;
    bool json = false;
    int dotsPerInch = orolune::screen::kStandardDotsPerInch;
    bool help = false;
};

// The options, or refused with what is wrong with the arguments (one line)
// and the exit status for bad arguments.
orolune::Outcome<Options> parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace melody_command
