/*
 * Computes zlib CRC-32 fingerprints in two ways: by extending a running size and CRC over pieces
 * as they are written, or by reading a whole file in 64 KiB blocks. Both feed their bytes through
 * extendCrc.
 */
#include "gridfile/grid_fingerprint.h"

#include <array>
#include <cerrno>
#include <unistd.h>
#include <zlib.h>

#include "platform/files/readable_file.h"

namespace orolune::grid {
namespace {

std::uint32_t extendCrc(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
    // zlib takes at most a uInt at a time.
    constexpr std::size_t kLargestPiece = 1u << 30;
    while (count > 0) {
        // For example, a 3 GiB span goes to zlib as three pieces of 2^30 bytes.
        const std::size_t piece = count < kLargestPiece ? count : kLargestPiece;
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, static_cast<uInt>(piece)));
        bytes += piece;
        count -= piece;
    }
    return crc;
}

}  // namespace

GridFingerprint extendFingerprint(const GridFingerprint& before,
                                  std::span<const unsigned char> bytes) {
    return GridFingerprint{before.bytes + bytes.size(),
                           extendCrc(before.crc32, bytes.data(), bytes.size())};
}

std::optional<std::uint32_t> fileCrc32(const std::filesystem::path& path) {
    const Outcome<files::ReadableFile> file = files::openRegularFile(path);
    if (!file) {
        return std::nullopt;
    }
    std::array<unsigned char, 64 * 1024> block;
    // Zero is the CRC of no bytes, so an empty file sums to 0.
    std::uint32_t sum = 0;
    ssize_t got = 0;
    // The loop goes on while reads return bytes, and retries a read interrupted by a signal.
    while ((got = ::read(file->descriptor(), block.data(), block.size())) > 0 ||
           (got < 0 && errno == EINTR)) {
        if (got > 0) {
            sum = extendCrc(sum, block.data(), static_cast<std::size_t>(got));
        }
    }
    // Only the end of the file leaves got at 0, so a negative count means a failed read and gives
    // no sum.
    if (got != 0) {
        return std::nullopt;
    }
    return sum;
}

}  // namespace orolune::grid
