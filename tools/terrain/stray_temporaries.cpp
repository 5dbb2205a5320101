/*
 * Deletes, beside a target, the regular files whose names follow the temporary-file pattern for
 * that target's name. Every other entry, and any error, is left alone.
 */
#include "tools/terrain/stray_temporaries.h"

#include <cctype>
#include <string>
#include <system_error>

namespace orolune::terrain {
namespace {

bool isStrayName(const std::string& name, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".";
    const std::string suffix = ".tmp";
    constexpr std::size_t kDigits = 16;
    // The length is checked first so the digit loop stays inside the name. For target "out.dat"
    // the length is 9 + 16 + 4 = 29.
    if (name.size() != prefix.size() + kDigits + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < prefix.size() + kDigits; ++i) {
        // The cast avoids passing a negative char to isxdigit. Both cases of hex digit match.
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void removeStrayTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    std::filesystem::path folder = target.parent_path();
    // A bare file name means the current directory.
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // An unreadable folder or a failed step ends the loop silently.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // The regular-file test follows links, so the symlink test also runs. A link to a regular
        // file is kept.
        if (isStrayName(entry->path().filename().string(), targetName) &&
            entry->is_regular_file(ignored) && !entry->is_symlink(ignored)) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace orolune::terrain
