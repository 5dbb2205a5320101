#pragma once

#include <filesystem>

namespace orolune::files {

// Whether two names lead to one file, so that writing to one would replace
// the other. Names of files that exist are compared by device and inode,
// symbolic links followed, so hard links count as one file. Names of files
// that do not exist yet are compared by where they would be made: the same
// name in the same folder, however the folder is reached (`./a`, `b/../a`, a
// link to nothing), or by the names alone where the folder cannot be
// reached. A name that exists is never the same as one that does not.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace orolune::files
