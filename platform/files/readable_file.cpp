/*
 * Opens a file for reading without blocking and wraps the descriptor in a move-only owner that
 * closes it. The file is handed out only once fstat shows a regular file and blocking mode is
 * restored.
 */
#include "platform/files/readable_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orolune::files {

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

// Self-assignment is skipped; otherwise the descriptor would be closed and then kept.
ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// Leaves -1 behind so the destructor closes nothing.
int ReadableFile::release() { return std::exchange(descriptor_, -1); }

Outcome<ReadableFile> openRegularFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return refuse(std::strerror(errno));
    }
    // Wrapped at once so that each refusal below closes the descriptor.
    ReadableFile file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return refuse(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse("not a regular file");
    }
    // Waiting was refused only for the open: a reader that takes EAGAIN for
    // a fault must never meet it on a regular file.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refuse(std::strerror(errno));
    }
    return file;
}

}  // namespace orolune::files
