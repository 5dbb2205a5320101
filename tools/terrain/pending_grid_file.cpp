#include "tools/terrain/pending_grid_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/terrain/conversion_error.h"
#include "tools/terrain/grid_shape.h"

namespace orolune::terrain {
namespace {

std::string systemReason(int error) { return std::strerror(error); }

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

void writeAll(int descriptor, const unsigned char* bytes, std::size_t count,
              const std::filesystem::path& shownPath) {
    while (count > 0) {
        ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ConversionError("cannot write " + quoted(shownPath) + ": " + systemReason(errno));
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

}  // namespace

PendingGridFile::PendingGridFile(std::filesystem::path finalPath)
    : finalPath_(std::move(finalPath)) {
    if (finalPath_.empty()) {
        throw ConversionError("no output path given");
    }
    folder_ = finalPath_.parent_path();
    if (folder_.empty()) {
        folder_ = ".";
    }
    struct stat status {};
    if (::stat(finalPath_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw ConversionError("cannot write " + quoted(finalPath_) + ": it is a folder");
    }

    descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (descriptor_ >= 0) {
        return;
    }
    // EISDIR or EOPNOTSUPP: the kernel or file system has no unnamed files;
    // fall back to a hidden name beside the final path.
    if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) {
        throw ConversionError("cannot write " + quoted(finalPath_) + ": " + systemReason(errno));
    }
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        std::filesystem::path candidate = uniqueSiblingName();
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor_ >= 0) {
            namedTemporary_ = candidate;
        } else if (errno != EEXIST) {
            throw ConversionError("cannot write " + quoted(finalPath_) + ": " +
                                  systemReason(errno));
        }
    }
    if (descriptor_ < 0) {
        throw ConversionError("cannot write " + quoted(finalPath_) + ": no free temporary name");
    }
}

PendingGridFile::~PendingGridFile() {
    if (!committed_) {
        discard();
    }
}

std::filesystem::path PendingGridFile::uniqueSiblingName() const {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(generator()));
    return folder_ / ("." + finalPath_.filename().string() + suffix);
}

void PendingGridFile::write(std::span<const std::uint16_t> cells) {
    // One row at a time keeps the byte buffer small whatever the host's byte order.
    unsigned char bytes[orolune::grid::kRowBytes];
    for (std::size_t start = 0; start < cells.size(); start += kGridColumns) {
        std::size_t count = std::min<std::size_t>(kGridColumns, cells.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            orolune::grid::storeCell(cells[start + i], &bytes[orolune::grid::kCellBytes * i]);
        }
        writeAll(descriptor_, bytes, orolune::grid::kCellBytes * count, finalPath_);
        bytesWritten_ += orolune::grid::kCellBytes * count;
    }
}

void PendingGridFile::commit() {
    try {
        placeUnderFinalName();
    } catch (...) {
        discard();
        throw;
    }
}

void PendingGridFile::placeUnderFinalName() {
    if (bytesWritten_ != kGridBytes) {
        throw ConversionError("refusing to write " + quoted(finalPath_) +
                              ": the grid is incomplete");
    }
    if (::fsync(descriptor_) != 0) {
        throw ConversionError("cannot write " + quoted(finalPath_) + ": " + systemReason(errno));
    }
    if (namedTemporary_.empty()) {
        // Give the unnamed file a hidden name first: the rename below is what
        // replaces an existing grid in one step.
        std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < 100 && namedTemporary_.empty(); ++attempt) {
            std::filesystem::path candidate = uniqueSiblingName();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                namedTemporary_ = candidate;
            } else if (errno != EEXIST) {
                throw ConversionError("cannot write " + quoted(finalPath_) + ": " +
                                      systemReason(errno));
            }
        }
        if (namedTemporary_.empty()) {
            throw ConversionError("cannot write " + quoted(finalPath_) +
                                  ": no free temporary name");
        }
    }
    if (::rename(namedTemporary_.c_str(), finalPath_.c_str()) != 0) {
        throw ConversionError("cannot write " + quoted(finalPath_) + ": " + systemReason(errno));
    }
    namedTemporary_.clear();
    committed_ = true;
    ::close(descriptor_);
    descriptor_ = -1;
    // Make the new name itself durable.
    int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void PendingGridFile::discard() noexcept {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!namedTemporary_.empty()) {
        ::unlink(namedTemporary_.c_str());
        namedTemporary_.clear();
    }
}

}  // namespace orolune::terrain
