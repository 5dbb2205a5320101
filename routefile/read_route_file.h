// Reading a route file through GDAL/OGR.
//
// GPX, GeoJSON and KML hold longitude/latitude already; any other vector file
// GDAL reads is reprojected to it. Unless a layer is named, a GPX file gives
// its first track, or its first route when it has no track; other files give
// the first line of their first layer that holds one. A track's segments (the
// parts of a multi-line) are joined in order.
#pragma once

#include <string>

#include "common/outcome.h"
#include "routefile/route_file.h"

namespace orolune::route {

// The route, or refused with a one-line reason that starts with the file's
// name in quotes: not there or not readable, not a vector file, no such layer
// or feature, or no line in it.
Outcome<RouteFile> readRouteFile(const std::string& path, const RouteChoice& choice = {});

}  // namespace orolune::route
