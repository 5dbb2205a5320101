// How the window reads a route file. The window itself never links the
// reader of vector files: the reader it uses by default loads it at the first
// route opened, and tests put a reader of their own in its place.
#pragma once

#include <string>

#include "common/outcome.h"
#include "routefile/route_file.h"

class RouteReader {
public:
    virtual ~RouteReader() = default;
    // The route in the file, or refused with a one-line reason.
    virtual orolune::Outcome<orolune::route::RouteFile> read(const std::string& path) = 0;
};
