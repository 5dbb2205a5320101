#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <variant>

#include "platform/files/final_target.h"
#include "platform/files/pending_file.h"

namespace orolune::files {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

std::optional<std::string> refuseUnlessReplaceable(const std::filesystem::path& target) {
    auto resolved = finalTarget(target);
    if (auto* reason = std::get_if<std::string>(&resolved)) {
        return *reason;
    }
    const auto& path = std::get<std::filesystem::path>(resolved);
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // finalTarget stopped here because nothing is there yet.
        return std::nullopt;
    }
    if (S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string where = quoted(target);
    if (path != target) {
        where += " (which leads to " + quoted(path) + ")";
    }
    return "will not replace " + where + ": it is " + kindOf(status.st_mode) +
           ", not a regular file";
}

std::optional<std::string> writeFileWhole(const std::filesystem::path& target,
                                          std::span<const std::byte> bytes) {
    PendingFile file(target);
    if (auto reason = file.open()) {
        return reason;
    }
    if (auto reason = file.write(bytes)) {
        return reason;
    }
    return file.commit();
}

}  // namespace orolune::files
