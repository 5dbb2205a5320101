#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include "common/outcome.h"

namespace orolune::files {

// A file that does not exist under its name until it is complete. The bytes
// go to an unnamed file in the target's folder (or, where the file system
// cannot make one, a hidden temporary name there); `commit` flushes them to
// disk and only then puts the file in place of the target in one rename. A
// symbolic link at the target is followed: its final target is what gets
// replaced, and the temporary file is made beside it. Only a regular file or
// nothing is ever replaced. A run that fails or is dropped before `commit`
// leaves the target as it was and no temporary file behind (a run killed
// outright leaves at most a hidden temporary name, and none at all where the
// unnamed file is possible).
//
// The file that takes the target's place keeps the permissions of the file
// it replaces (a 0600 file stays 0600); a new file gets the usual mode that
// the umask leaves of read and write for all (0644 under the umask 022).
//
// Every step is done, or refused with the reason, one line naming the file.
// After a refusal the object only discards.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path target);
    ~PendingFile();

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Checks the target and makes the temporary file, so that a bad output
    // is refused before any long work.
    Outcome<void> open();
    Outcome<void> write(std::span<const std::byte> bytes);
    // Flushes the bytes and gives the temporary file a name in the folder,
    // so that the `commit` after it is a bare rename. Optional: `commit`
    // prepares when this was not called.
    Outcome<void> prepare();
    // Checks the target again and renames the temporary file over it.
    Outcome<void> commit();
    // Drops the temporary file; the target stays as it was.
    void discard() noexcept;

    // The target as given, and the file that will really be replaced.
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& resolvedTarget() const { return resolved_; }
    std::size_t bytesWritten() const { return bytesWritten_; }

private:
    Outcome<void> fail(const std::string& reason);
    Outcome<void> failWithSystemError(int error);
    Outcome<void> keepReplacedMode();
    std::filesystem::path uniqueSiblingName() const;

    std::filesystem::path target_;
    std::filesystem::path resolved_;
    std::filesystem::path folder_;
    // Set while the bytes live under a temporary name in the folder.
    std::filesystem::path namedTemporary_;
    int descriptor_ = -1;
    std::size_t bytesWritten_ = 0;
    bool prepared_ = false;
    bool committed_ = false;
};

}  // namespace orolune::files
