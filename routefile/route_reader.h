// What reads route files for the window: the route module loaded at the
// first route, or a test's double in its place.
#pragma once

#include <string>

#include "common/outcome.h"
#include "routefile/route_file.h"

namespace orolune::route {

class RouteReader {
public:
    virtual ~RouteReader() = default;
    // The route in the file, or refused with a one-line reason.
    virtual Outcome<RouteFile> read(const std::string& path, const RouteChoice& choice = {}) = 0;
};

}  // namespace orolune::route
