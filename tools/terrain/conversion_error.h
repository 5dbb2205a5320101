#pragma once

#include <stdexcept>
#include <string>

namespace orolune::terrain {

// A conversion that cannot go on: unreadable source, a box that misses the
// raster, an output that cannot be written. The message is meant for the user.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orolune::terrain
