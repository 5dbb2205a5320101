/*
 * Finds the route module from the running command's own folder. A copy beside the command wins;
 * otherwise a path under the private folder is built and returned without checking that it exists.
 */
#include "tools/melody/route_module_path.h"

#include <filesystem>
#include <system_error>

#include "common/route_module.h"

namespace melody_command {

std::string routeModulePath() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = folder / orolune::route::kRouteModuleFile;
    if (fs::exists(beside, error))
        return beside.string();
    return (folder / OROLUNE_PRIVATE_DIR_FROM_BIN / orolune::route::kRouteModuleFile)
        .lexically_normal()
        .string();
}

}  // namespace melody_command
