#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace orolune::terrain {

// A grid file that does not exist under its final name until it is complete.
// The bytes go to an unnamed file in the output's folder (or, where the file
// system cannot make one, a hidden temporary name there); `commit` flushes
// them to disk and only then puts the file in place of the final path in one
// rename. A run that fails or is killed before that leaves the final path as
// it was and no temporary file behind.
class PendingGridFile {
public:
    // Checks that the final path can be written by opening the temporary
    // file at once, so that a bad output path is refused before any long
    // work. Throws ConversionError.
    explicit PendingGridFile(std::filesystem::path finalPath);
    ~PendingGridFile();

    PendingGridFile(const PendingGridFile&) = delete;
    PendingGridFile& operator=(const PendingGridFile&) = delete;

    // Appends cells as unsigned 16-bit little-endian values. Throws ConversionError.
    void write(std::span<const std::uint16_t> cells);

    // Flushes and gives the file its final name once it holds a whole grid.
    // Throws ConversionError, in which case nothing is left behind.
    void commit();

    const std::filesystem::path& finalPath() const { return finalPath_; }

private:
    void placeUnderFinalName();
    void discard() noexcept;
    std::filesystem::path uniqueSiblingName() const;

    std::filesystem::path finalPath_;
    std::filesystem::path folder_;
    // Set while the bytes live under a temporary name in the folder.
    std::filesystem::path namedTemporary_;
    int descriptor_ = -1;
    std::size_t bytesWritten_ = 0;
    bool committed_ = false;
};

}  // namespace orolune::terrain
