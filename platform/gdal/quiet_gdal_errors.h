#pragma once

#include <string>

namespace orolune::gdal {

// Keeps GDAL from printing its own error lines while it lives; GDAL's last
// message goes into ours instead. One per call into GDAL that may fail.
class QuietGdalErrors {
public:
    QuietGdalErrors();
    ~QuietGdalErrors();
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;

    // GDAL's last message as ": message", or empty when it said nothing.
    static std::string lastMessage();
};

}  // namespace orolune::gdal
