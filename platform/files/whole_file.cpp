/*
 * Decides whether a path may be replaced, following its links with finalTarget and checking what
 * is there with lstat. It also writes a whole file in one call through a PendingFile's open, write
 * and commit.
 */
#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/text.h"
#include "platform/files/final_target.h"
#include "platform/files/pending_file.h"

namespace orolune::files {
namespace {

// Names the kind of a non-regular file for the refusal; any kind not listed gets the last text.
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

}  // namespace

Outcome<void> refuseUnlessReplaceable(const std::filesystem::path& target) {
    auto resolved = finalTarget(target);
    if (!resolved) {
        return resolved.refusal();
    }
    const std::filesystem::path& path = resolved.value();
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // finalTarget stopped here because nothing is there yet.
        return done();
    }
    if (S_ISREG(status.st_mode)) {
        return done();
    }
    std::string where = text::quoted(target);
    // The resolved path is named only when links led elsewhere, as in: will not replace "out.wav"
    // (which leads to "/dev/null"): it is a character device, not a regular file.
    if (path != target) {
        where += " (which leads to " + text::quoted(path) + ")";
    }
    return refuse("will not replace " + where + ": it is " + kindOf(status.st_mode) +
                  ", not a regular file");
}

Outcome<void> writeFileWhole(const std::filesystem::path& target,
                             std::span<const std::byte> bytes) {
    PendingFile file(target);
    if (auto opened = file.open(); !opened) {
        return opened;
    }
    if (auto written = file.write(bytes); !written) {
        return written;
    }
    // A failed open or write has already discarded the temporary file; commit discards on its own
    // failures too.
    return file.commit();
}

}  // namespace orolune::files
