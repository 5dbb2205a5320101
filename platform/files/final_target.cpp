/*
 * Follows symbolic links at the end of a path one at a time, until a name is not a link or does
 * not exist, and returns that name. lstat checks each name and readlink reads each link. Each
 * failure becomes a one-line refusal naming the path as given.
 */
#include "platform/files/final_target.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/text.h"

namespace orolune::files {
namespace {

// The kernel gives up on longer chains too (ELOOP).
constexpr int kMostLinksFollowed = 40;

}  // namespace

Outcome<std::filesystem::path> finalTarget(const std::filesystem::path& path) {
    if (path.empty()) {
        return refuse("no file name given");
    }
    std::filesystem::path current = path;
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return current;
            }
            return refuse("cannot write " + text::quoted(path) + ": " + std::strerror(errno));
        }
        if (!S_ISLNK(status.st_mode)) {
            return current;
        }
        // Room for the link text plus one byte, or 256 bytes when lstat reports size 0; a result
        // that fills the whole buffer may have been cut off.
        std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) +
                               1);
        ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            return refuse("cannot write " + text::quoted(path) + ": " + std::strerror(errno));
        }
        if (static_cast<std::size_t>(length) >= link.size()) {
            // The link grew between lstat and readlink; read it again.
            continue;
        }
        std::filesystem::path next(std::string(link.data(), static_cast<std::size_t>(length)));
        // Relative link text counts from the link's own folder: out/x holding y leads to out/y.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return refuse("cannot write " + text::quoted(path) + ": " + std::strerror(ELOOP));
}

}  // namespace orolune::files
