// A route read from a vector file through GDAL/OGR: its points in longitude
// and latitude (WGS 84, longitude first whatever the file's axis order), and
// the name it is shown by.
//
// GPX, GeoJSON and KML hold longitude/latitude already; any other vector file
// GDAL reads is reprojected to it. Unless a layer is named, a GPX file gives
// its first track, or its first route when it has no track; other files give
// the first line of their first layer that holds one. A track's segments (the
// parts of a multi-line) are joined in order.
#pragma once

#include <optional>
#include <string>

#include "common/outcome.h"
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

// The route, or refused with a one-line reason that starts with the file's
// name in quotes: not there or not readable, not a vector file, no such layer
// or feature, or no line in it.
Outcome<RouteFile> readRouteFile(const std::string& path, const RouteChoice& choice = {});

}  // namespace orolune::route
