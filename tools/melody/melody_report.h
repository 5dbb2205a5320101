// What orolune-melody prints: the sixteen notes as a short table, or as one
// JSON object.
#pragma once

#include <optional>
#include <string>

#include "common/melody.h"
#include "melody/profile.h"
#include "melody/region.h"

namespace melody_command {

struct Report {
    orolune::melody::View view;
    std::optional<orolune::melody::LonLatBox> box;
    int program = orolune::melody::kDefaultInstrument;
    int dotsPerInch = 96;
    double xDotWidth = 345;
    orolune::melody::Melody made;
};

std::string reportTable(const Report& report);
std::string reportJson(const Report& report);

}  // namespace melody_command
