// What ties a header to the one grid it was written for: the grid's size and
// a CRC-32 of its bytes. Both survive copying, archiving and checking out, as
// a time stamp would not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace orolune::grid {

struct GridFingerprint {
    std::uintmax_t bytes = 0;
    std::uint32_t crc32 = 0;

    bool operator==(const GridFingerprint&) const = default;
};

// The fingerprint of `bytes` following those that gave `before`: a grid
// written in pieces is fingerprinted piece by piece.
GridFingerprint extendFingerprint(const GridFingerprint& before,
                                  std::span<const unsigned char> bytes);

// The fingerprint of a grid's bytes as they are written.
inline GridFingerprint fingerprintOf(std::span<const unsigned char> bytes) {
    return extendFingerprint({}, bytes);
}

// The CRC-32 (as zlib and gzip compute it) of the whole regular file at
// `path`; nothing when it cannot be read whole. Opening never waits.
std::optional<std::uint32_t> fileCrc32(const std::filesystem::path& path);

}  // namespace orolune::grid
