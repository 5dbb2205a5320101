// What orolune-melody prints: the sixteen notes as a short table, or as one
// JSON object.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/melody.h"
#include "melody/pitch_mapping.h"
#include "melody/profile.h"
#include "melody/region.h"
#include "melody/route.h"

namespace melody_command {

// A route's part of the report: the file it came from and where its samples
// lie.
struct RouteReport {
    std::string file;
    double lengthKm = 0;
    std::vector<orolune::melody::RouteSample> along;
};

struct Report {
    // The view, or the route, that made the melody.
    std::optional<orolune::melody::View> view;
    std::optional<RouteReport> route;
    std::optional<orolune::melody::LonLatBox> box;
    orolune::melody::PitchMapping mapping;
    int program = orolune::melody::kDefaultInstrument;
    int dotsPerInch = 96;
    double xDotWidth = 345;
    orolune::melody::Melody made;
};

std::string reportTable(const Report& report);
std::string reportJson(const Report& report);

}  // namespace melody_command
