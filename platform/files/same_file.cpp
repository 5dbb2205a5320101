#include "platform/files/same_file.h"

#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/files/final_target.h"

namespace orolune::files {
namespace {

struct Identity {
    dev_t device;
    ino_t inode;
    // The name within the folder, for a file that is still to be made.
    std::string name;

    bool operator==(const Identity&) const = default;
};

std::optional<Identity> existingFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return Identity{status.st_dev, status.st_ino, {}};
}

// Where a file that does not exist yet would be made: its folder's identity
// and its name there.
std::optional<Identity> placeToBe(const std::filesystem::path& path) {
    auto resolved = finalTarget(path);
    if (!resolved) {
        return std::nullopt;
    }
    const std::filesystem::path& target = resolved.value();
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    auto place = existingFile(folder);
    if (!place) {
        return std::nullopt;
    }
    place->name = target.filename().string();
    return place;
}

}  // namespace

bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    const auto firstFile = existingFile(first);
    const auto secondFile = existingFile(second);
    if (firstFile || secondFile) {
        return firstFile && secondFile && *firstFile == *secondFile;
    }
    const auto firstPlace = placeToBe(first);
    const auto secondPlace = placeToBe(second);
    if (firstPlace && secondPlace) {
        return *firstPlace == *secondPlace;
    }
    // A folder that cannot be reached leaves only the names to compare.
    return !firstPlace && !secondPlace &&
           std::filesystem::absolute(first).lexically_normal() ==
               std::filesystem::absolute(second).lexically_normal();
}

}  // namespace orolune::files
