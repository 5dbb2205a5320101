/*
 * Finds the built-in terrain folder relative to the running command's own location, read from
 * /proc/self/exe, and tries the installed layout before the build layout.
 */
#include "tools/melody/builtin_terrain_folder.h"

#include <system_error>

namespace melody_command {

orolune::Outcome<std::filesystem::path> builtinTerrainFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    // If the link cannot be read, read_symlink with an error_code yields an empty path. Both
    // candidates then become relative to the current folder.
    const fs::path bin = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path installed = (bin / OROLUNE_TERRAIN_DIR_FROM_BIN).lexically_normal();
    const fs::path built = (bin / OROLUNE_BUILD_TERRAIN_DIR_FROM_BIN).lexically_normal();
    for (const fs::path& folder : {installed, built})
        if (fs::is_directory(folder, error))
            return folder;
    return orolune::refuse("cannot find the built-in terrains in " + installed.string() + " or " +
                           built.string());
}

}  // namespace melody_command
