// A place on the earth, as routes and the profile table give it.
#pragma once

namespace orolune::melody {

// Degrees east and north (WGS 84).
struct LonLat {
    double lon = 0;
    double lat = 0;
};

}  // namespace orolune::melody
