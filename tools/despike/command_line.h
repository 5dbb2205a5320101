// The arguments of orolune-despike, read into what it does.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/outcome.h"

namespace orolune::despike {

struct Arguments {
    // The point near the spike, in degrees.
    double lon = 0, lat = 0;
    // How far from the point the spike may lie, in cells.
    int radius = 2;
    // How many metres above all its neighbours a cell must stand.
    double rise = 1000;
    std::string source, output;
};

struct HelpRequested {};

using ParsedArguments = std::variant<Arguments, HelpRequested>;

// Reads the arguments (without the program name): the options that
// usageText lists, then SOURCE and OUTPUT. Bad arguments are refused with
// what is wrong and exit status 2.
Outcome<ParsedArguments> parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText(const std::string& programName);

}  // namespace orolune::despike
