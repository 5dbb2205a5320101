// A fresh directory for one test's files, removed with everything in it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orolib-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing; a directory that cannot be
        // removed is left behind.
        std::filesystem::remove_all(path_, ignored);
    }
    // No copies, so only one object ever removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
