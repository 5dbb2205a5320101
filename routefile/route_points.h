// A route's points as the reader hands them on.
#pragma once

#include <vector>

namespace orolune::route {

struct LonLat {
    double lon = 0;
    double lat = 0;
};
using RoutePoints = std::vector<LonLat>;

}  // namespace orolune::route
