#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/outcome.h"
#include "tools/terrain/terrain_conversion.h"

namespace orolune::terrain {

struct CommandLine {
    ConversionRequest request;
    bool quiet = false;
};

struct HelpRequested {};

using ParsedArguments = std::variant<CommandLine, HelpRequested>;

// Reads the converter's arguments (without the program name): the options
// that usageText lists, then SOURCE and OUTPUT. Bad arguments are refused
// with what is wrong and exit status 2.
Outcome<ParsedArguments> parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText(const std::string& programName);

}  // namespace orolune::terrain
