/*
 * Builds a file beside its target and swaps it in at the end. open resolves and checks the target
 * and makes an unnamed file, or a hidden random name, in the target's folder; write appends to it.
 * prepare flushes it and makes sure it has a hidden name, and commit renames that name over the
 * resolved target. Calls go in that order. Any refusal discards the temporary file and leaves the
 * descriptor at -1, so later calls refuse too. The destructor discards unless commit succeeded.
 */
#include "platform/files/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "common/text.h"
#include "platform/files/final_target.h"
#include "platform/files/whole_file.h"

namespace orolune::files {
namespace {

// What a new file may be at most; the umask takes away from it, as it does
// for the files other programs make.
constexpr mode_t kNewFileMode = 0666;
// The permission bits a replacement takes over (not set-user-ID and the like).
constexpr mode_t kPermissionBits = 0777;

bool unnamedFilesUnsupported(int error) {
    // The kernel or the file system has no O_TMPFILE.
    return error == EISDIR || error == EOPNOTSUPP || error == EINVAL;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target) : target_(std::move(target)) {}

PendingFile::~PendingFile() {
    if (!committed_) {
        discard();
    }
}

// Every refusal discards first, so after one the descriptor is -1 and no temporary name is left.
Outcome<void> PendingFile::fail(const std::string& reason) {
    discard();
    return refuse(reason);
}

Outcome<void> PendingFile::failWithSystemError(int error) {
    return fail("cannot write " + text::quoted(target_) + ": " + std::strerror(error));
}

std::filesystem::path PendingFile::uniqueSiblingName() const {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(generator()));
    // For out/song.mid this gives out/.song.mid.0123456789abcdef.tmp: hidden, and beside the
    // target so the later rename stays within one folder.
    return folder_ / ("." + resolved_.filename().string() + suffix);
}

Outcome<void> PendingFile::open() {
    if (target_.empty()) {
        return fail("no output file name given");
    }
    if (auto replaceable = refuseUnlessReplaceable(target_); !replaceable) {
        return fail(replaceable.reason());
    }
    auto resolved = finalTarget(target_);
    if (!resolved) {
        return fail(resolved.reason());
    }
    resolved_ = resolved.value();
    folder_ = resolved_.parent_path();
    // A bare name such as song.mid has an empty parent, which open cannot take.
    if (folder_.empty()) {
        folder_ = ".";
    }

    descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (descriptor_ >= 0) {
        return done();
    }
    // Only the errors that mean there is no O_TMPFILE fall back to a named file; others, such as a
    // folder that cannot be written, are refused here.
    if (!unnamedFilesUnsupported(errno)) {
        return failWithSystemError(errno);
    }
    // Up to 100 random names are tried. Only EEXIST, a name already taken, moves on to the next,
    // and O_EXCL keeps an existing file from being opened.
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        std::filesystem::path candidate = uniqueSiblingName();
        descriptor_ =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor_ >= 0) {
            namedTemporary_ = candidate;
        } else if (errno != EEXIST) {
            return failWithSystemError(errno);
        }
    }
    if (descriptor_ < 0) {
        return fail("cannot write " + text::quoted(target_) + ": no free temporary name");
    }
    return done();
}

Outcome<void> PendingFile::write(std::span<const std::byte> bytes) {
    // After prepare the bytes are flushed and named, so further writes are refused.
    if (descriptor_ < 0 || prepared_) {
        return fail("cannot write " + text::quoted(target_) + ": the file is not open for writing");
    }
    const std::byte* next = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked; the loop goes on from where it stopped and retries
    // after a signal, counting only the bytes written.
    while (left > 0) {
        ssize_t written = ::write(descriptor_, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failWithSystemError(errno);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
        bytesWritten_ += static_cast<std::size_t>(written);
    }
    return done();
}

Outcome<void> PendingFile::prepare() {
    // Repeated calls, such as commit after an explicit prepare, do nothing more.
    if (prepared_) {
        return done();
    }
    if (descriptor_ < 0) {
        return fail("cannot write " + text::quoted(target_) + ": the file is not open for writing");
    }
    if (::fsync(descriptor_) != 0) {
        return failWithSystemError(errno);
    }
    if (namedTemporary_.empty()) {
        // Give the unnamed file a hidden name first: the rename in commit is
        // what replaces an existing file in one step.
        std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < 100 && namedTemporary_.empty(); ++attempt) {
            std::filesystem::path candidate = uniqueSiblingName();
            // Links the open unnamed file under the candidate name through its /proc descriptor
            // entry; EEXIST means the name is taken.
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                namedTemporary_ = candidate;
            } else if (errno != EEXIST) {
                return failWithSystemError(errno);
            }
        }
        if (namedTemporary_.empty()) {
            return fail("cannot write " + text::quoted(target_) + ": no free temporary name");
        }
    }
    prepared_ = true;
    return done();
}

Outcome<void> PendingFile::keepReplacedMode() {
    struct stat replaced {};
    if (::stat(resolved_.c_str(), &replaced) != 0) {
        // Nothing to replace: the new file keeps the mode it was made with.
        return done();
    }
    // Only the permission bits carry over: a replaced 04755 file gives 0755.
    if (::fchmod(descriptor_, replaced.st_mode & kPermissionBits) != 0) {
        return failWithSystemError(errno);
    }
    return done();
}

Outcome<void> PendingFile::commit() {
    if (auto prepared = prepare(); !prepared) {
        return prepared;
    }
    // What is at the target may have changed since open.
    if (auto replaceable = refuseUnlessReplaceable(resolved_); !replaceable) {
        return fail(replaceable.reason());
    }
    if (auto kept = keepReplacedMode(); !kept) {
        return kept;
    }
    // The temporary is in the same folder as the resolved target, so one rename replaces it.
    if (::rename(namedTemporary_.c_str(), resolved_.c_str()) != 0) {
        return failWithSystemError(errno);
    }
    // The temporary name is gone after the rename. Clearing it keeps discard from unlinking that
    // name, and committed_ stops the destructor from discarding.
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
    return done();
}

void PendingFile::discard() noexcept {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!namedTemporary_.empty()) {
        ::unlink(namedTemporary_.c_str());
        namedTemporary_.clear();
    }
}

}  // namespace orolune::files
