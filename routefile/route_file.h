// A route file as Orolune reads it: which line of the file to take, and the
// route it gives, in longitude and latitude (WGS 84, longitude first whatever
// the file's axis order), with the name it is shown by.
#pragma once

#include <optional>
#include <string>

#include "melody/route.h"

namespace orolune::route {

using melody::LonLat;
using melody::RoutePoints;

// Which line of the file to read; nothing chosen: the first line found.
struct RouteChoice {
    std::optional<std::string> layer;  // the layer's name
    std::optional<long long> feature;  // the feature's place in its layer, from 0
};

struct RouteFile {
    RoutePoints points;
    std::string name;  // the file's name, without its folder
};

}  // namespace orolune::route
