/*
 * Helpers for the file tests: ScratchFolder makes a fresh folder with a unique name under the
 * system's temporary folder and removes it, with all it holds, when destroyed. Small functions
 * list a folder's entries sorted, read a whole file and write one. Each ScratchFolder owns its
 * folder alone, so copying is not allowed.
 */
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orolune::files::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern is held in a string it can
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "orolune-files-XXXXXX");
        if (!::mkdtemp(pattern.data())) {
            // Failure throws with errno, so a test never goes on without its folder.
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Lets tests write folder / "name" as they would with a path.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names of everything directly in `folder`, sorted.
    static std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order, so the names are sorted to compare with fixed
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> entries() const { return entriesOf(path_); }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads every byte unchanged; a file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    // Replaces any contents; binary mode writes the text byte for byte, and a failure to open is
    // not reported.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace orolune::files::testing
