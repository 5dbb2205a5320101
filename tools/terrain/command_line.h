#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/terrain/terrain_conversion.h"

namespace orolune::terrain {

struct CommandLine {
    ConversionRequest request;
    bool quiet = false;
};

struct HelpRequested {};

struct UsageError {
    std::string message;
};

// Reads the converter's arguments (without the program name):
//   [--box W,S,E,N] [--sea-level M] [--clip M] [--variable NAME] [--quiet] SOURCE OUTPUT
// Options may also be written --option=value.
std::variant<CommandLine, HelpRequested, UsageError> parseCommandLine(
    const std::vector<std::string>& arguments);

std::string usageText(const std::string& programName);

}  // namespace orolune::terrain
