// A route as the window shows it: opened from a file or drawn on the map,
// with its profile, and its points as grid positions for its line.
#pragma once

#include <string>
#include <vector>

#include "melody/region.h"
#include "melody/route.h"
#include "melody/route_on_map.h"

struct ShownRoute {
    std::string file;                               // the file's name; empty for a drawn route
    std::vector<orolune::melody::GridPoint> cells;  // its points on the grid
    orolune::melody::RouteProfile sampled;          // its profile, samples and length
    bool onEarth = false;                           // whether the grid's header placed it

    orolune::melody::RouteName name() const;
};
