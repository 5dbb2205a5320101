// What a conversion stopped outright leaves behind: the hidden temporary
// files that files::PendingFile names beside a target just before the
// rename that would have put them in place.
#pragma once

#include <filesystem>

namespace orolune::terrain {

// Removes the regular files named `.NAME.<16 hexadecimal digits>.tmp` beside
// `target` (NAME being the target's file name): the temporary files of an
// earlier conversion to the same target. Anything else stays; a file that
// cannot be removed is left as it is.
void removeStrayTemporaries(const std::filesystem::path& target);

}  // namespace orolune::terrain
