#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include "common/outcome.h"

namespace orolune::files {

// Done when the path may be written: it does not exist or is a regular file
// (symbolic links followed to their final target). Otherwise refused with the
// reason, one line: a device, a FIFO, a socket or a folder is never replaced.
Outcome<void> refuseUnlessReplaceable(const std::filesystem::path& target);

// Writes bytes to a temporary file beside the resolved target and renames it
// over the target at the end, as a PendingFile does; on any failure removes
// the temporary file, leaves the target untouched and is refused with the
// reason (one line, naming the file). Applies refuseUnlessReplaceable first.
Outcome<void> writeFileWhole(const std::filesystem::path& target, std::span<const std::byte> bytes);

}  // namespace orolune::files
