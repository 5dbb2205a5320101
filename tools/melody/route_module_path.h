// Where orolune-melody finds the route module, which it loads only for a
// route, so that GDAL costs the other uses of the command nothing.
#pragma once

#include <string>

namespace melody_command {

// The module beside the command, as in the build folder; else in the
// private library folder beside the installed command's folder.
std::string routeModulePath();

}  // namespace melody_command
