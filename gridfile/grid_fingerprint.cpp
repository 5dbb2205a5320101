#include "gridfile/grid_fingerprint.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace orolune::grid {
namespace {

std::uint32_t extendCrc(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
    // zlib takes at most a uInt at a time.
    constexpr std::size_t kLargestPiece = 1u << 30;
    while (count > 0) {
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
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::uint32_t> crc;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        std::array<unsigned char, 64 * 1024> block;
        std::uint32_t sum = 0;
        ssize_t got = 0;
        while ((got = ::read(descriptor, block.data(), block.size())) > 0 ||
               (got < 0 && errno == EINTR)) {
            if (got > 0) {
                sum = extendCrc(sum, block.data(), static_cast<std::size_t>(got));
            }
        }
        if (got == 0) {
            crc = sum;
        }
    }
    ::close(descriptor);
    return crc;
}

}  // namespace orolune::grid
