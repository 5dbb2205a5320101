// The sphere that ground lengths are measured on.
#pragma once

namespace orolune::melody {

// The mean radius of the earth (IUGG), in km.
inline constexpr double kEarthRadiusKm = 6371.0088;

}  // namespace orolune::melody
