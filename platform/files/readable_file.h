#pragma once

#include <filesystem>

#include "common/outcome.h"

namespace orolune::files {

// A regular file open for reading; its descriptor is closed with the object.
class ReadableFile {
public:
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    int descriptor() const { return descriptor_; }
    // Hands the descriptor over: the caller closes it from now on (a stream
    // made on it, for instance).
    int release();

private:
    friend Outcome<ReadableFile> openRegularFile(const std::filesystem::path& path);
    explicit ReadableFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// The regular file at `path`, open for reading. Opening never waits: a FIFO
// without a writer, or a device, would hold the caller in open() for good.
// So the name is opened without waiting, and what was opened (not the name,
// which may have changed in between) must be a regular file; its reads then
// wait for their data as any file's do. Refused with the reason alone,
// without the file's name: the system's message, or "not a regular file".
Outcome<ReadableFile> openRegularFile(const std::filesystem::path& path);

}  // namespace orolune::files
