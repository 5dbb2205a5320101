#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace orolune::files {

// Empty when the path may be written: it does not exist or is a regular file
// (symbolic links followed to their final target). Otherwise the reason, one
// line: a device, a FIFO, a socket or a folder is never replaced.
std::optional<std::string> refuseUnlessReplaceable(const std::filesystem::path& target);

// Writes bytes to a temporary file beside the resolved target and renames it
// over the target at the end; on any failure removes the temporary file,
// leaves the target untouched and returns the reason (one line, naming the
// file). Applies refuseUnlessReplaceable first.
std::optional<std::string> writeFileWhole(const std::filesystem::path& target,
                                          std::span<const std::byte> bytes);

}  // namespace orolune::files
