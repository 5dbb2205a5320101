#pragma once

#include <stdexcept>
#include <string>

namespace orolune::terrain {

// A raster that GDAL cannot open, place on the earth or resample. Thrown only
// inside the converter's GDAL code; convertTerrain turns it into a refusal,
// so it never leaves the conversion. The message is meant for the user.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orolune::terrain
