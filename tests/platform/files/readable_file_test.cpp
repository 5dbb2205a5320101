#include "platform/files/readable_file.h"

#include <array>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/files/scratch_folder.h"

namespace orolune::files {
namespace {

using testing::ScratchFolder;
using testing::writeText;

struct OpenCase {
    const char* name;
    // Puts what is to be opened at "it" in the folder (or names a file
    // outside it through `path`).
    std::function<void(const ScratchFolder&)> arrange;
    const char* path;  // empty: "it" in the folder
    // What opening gives: the file's first bytes, or the reason it is refused.
    const char* opensWith;
    const char* refusedFor;

    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

void regularFile(const ScratchFolder& f) { writeText(f / "it", "grid"); }
void fifo(const ScratchFolder& f) { ASSERT_EQ(::mkfifo((f / "it").c_str(), 0600), 0); }
void nothing(const ScratchFolder&) {}

// The cases where the readers that opened files this way did not agree: one
// cleared the flag that refuses waiting, the others kept it on their
// descriptors; some looked at the name before opening it, so that a FIFO or a
// folder put in its place went on to be read; one took the file's kind from
// the name alone.
const OpenCase kOpenCases[] = {
    {"RegularFile", regularFile, "", "grid", nullptr},
    {"LinkToARegularFile",
     [](const ScratchFolder& f) {
         writeText(f / "target", "grid");
         std::filesystem::create_symlink("target", f / "it");
     },
     "", "grid", nullptr},
    {"FifoWithoutAWriter", fifo, "", nullptr, "not a regular file"},
    {"LinkToAFifo",
     [](const ScratchFolder& f) {
         ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
         std::filesystem::create_symlink("fifo", f / "it");
     },
     "", nullptr, "not a regular file"},
    {"Folder", [](const ScratchFolder& f) { std::filesystem::create_directory(f / "it"); }, "",
     nullptr, "not a regular file"},
    {"CharacterDevice", nothing, "/dev/null", nullptr, "not a regular file"},
    {"Missing", nothing, "", nullptr, "No such file or directory"},
    {"LinkToNothing",
     [](const ScratchFolder& f) { std::filesystem::create_symlink("none", f / "it"); }, "", nullptr,
     "No such file or directory"},
};

class OpenRegularFileTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenRegularFileTest, OpensOnlyARegularFileAndNeverWaits) {
    const OpenCase& c = GetParam();
    ScratchFolder folder;
    c.arrange(folder);
    const std::filesystem::path path = *c.path ? std::filesystem::path(c.path) : folder / "it";

    const Outcome<ReadableFile> file = openRegularFile(path);

    if (c.refusedFor) {
        ASSERT_FALSE(file);
        EXPECT_EQ(file.reason(), c.refusedFor);
        return;
    }
    ASSERT_TRUE(file) << file.reason();
    const int flags = ::fcntl(file->descriptor(), F_GETFL);
    EXPECT_EQ(flags & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(flags & O_NONBLOCK, 0) << "reads of the opened file wait as any file's do";
    EXPECT_NE(::fcntl(file->descriptor(), F_GETFD) & FD_CLOEXEC, 0) << "not handed to children";
    std::array<char, 16> bytes{};
    const ssize_t got = ::read(file->descriptor(), bytes.data(), bytes.size());
    ASSERT_GE(got, 0);
    EXPECT_EQ(std::string(bytes.data(), static_cast<std::size_t>(got)), c.opensWith);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenRegularFileTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool isOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) >= 0; }

TEST(ReadableFile, ClosesItsDescriptorUnlessHandedOver) {
    ScratchFolder folder;
    regularFile(folder);
    int closedWithTheFile = -1;
    {
        Outcome<ReadableFile> file = openRegularFile(folder / "it");
        ASSERT_TRUE(file);
        closedWithTheFile = file->descriptor();
        ASSERT_TRUE(isOpen(closedWithTheFile));
    }
    EXPECT_FALSE(isOpen(closedWithTheFile));

    int handedOver = -1;
    {
        Outcome<ReadableFile> file = openRegularFile(folder / "it");
        ASSERT_TRUE(file);
        handedOver = file->release();
        EXPECT_EQ(file->descriptor(), -1);
    }
    EXPECT_TRUE(isOpen(handedOver));
    ::close(handedOver);
}

TEST(ReadableFile, AMovedFileKeepsTheDescriptorOpenOnce) {
    ScratchFolder folder;
    regularFile(folder);
    Outcome<ReadableFile> opened = openRegularFile(folder / "it");
    ASSERT_TRUE(opened);
    const int descriptor = opened->descriptor();
    ReadableFile moved = std::move(opened).value();
    EXPECT_EQ(moved.descriptor(), descriptor);
    EXPECT_EQ(opened->descriptor(), -1);
    EXPECT_TRUE(isOpen(descriptor));
}

}  // namespace
}  // namespace orolune::files
