/*
 * Installs GDAL's quiet error handler for the lifetime of each QuietGdalErrors and pops it when
 * that object is destroyed.
 */
#include "platform/gdal/quiet_gdal_errors.h"

#include <cpl_error.h>

namespace orolune::gdal {

QuietGdalErrors::QuietGdalErrors() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Clears earlier errors so lastMessage reports only what failed in this scope.
    CPLErrorReset();
}

QuietGdalErrors::~QuietGdalErrors() { CPLPopErrorHandler(); }

std::string QuietGdalErrors::lastMessage() {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(": ") + message : std::string();
}

}  // namespace orolune::gdal
