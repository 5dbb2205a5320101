#pragma once

#include <filesystem>

#include "common/outcome.h"

namespace orolune::files {

// Where writing to `path` really lands: symbolic links in the last component
// are followed, link after link, to the first name that is not a link (which
// may not exist yet: a link to nothing is written through, creating its
// target). Refused, with the reason in one line, when the chain cannot be
// followed (a loop, an unreadable link, a folder that cannot be searched).
Outcome<std::filesystem::path> finalTarget(const std::filesystem::path& path);

}  // namespace orolune::files
