/*
 * Tests refuseUnlessReplaceable and writeFileWhole on every kind of thing found at the output
 * name. Nothing there, a regular file or a chain of links ending at one or at nothing takes the
 * bytes, and a link stays a link. Folders, FIFOs, sockets, devices, links to these, link loops and
 * paths through a regular file are refused by both calls with the same one-line reason naming the
 * path, the refused exit status and the folder unchanged. Further tests check the wording of
 * reasons, a missing folder, a large write and an empty name.
 */
#include "platform/files/whole_file.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/platform/files/scratch_folder.h"

namespace orolune::files {
namespace {

using testing::folderPicture;
using testing::readText;
using testing::ScratchFolder;
using testing::writeText;

// The span points into the string, which lives until the end of the full expression it is used in.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

void makeFifo(const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

// Binding a Unix socket leaves a socket node at the path, and it stays there after the listener is
// closed.
void makeSocket(const std::filesystem::path& path) {
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The check makes sure the path and its terminating zero fit in sun_path before strcpy.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
}

// A copy of /dev/null's kind of node; only root may make one.
bool makeCharacterDevice(const std::filesystem::path& path) {
    // Returns false instead of asserting, so runs without root skip the cases that need a device.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// A case: what to put at out, and where the bytes should land, or nothing when the write must be
// refused.
struct TargetCase {
    const char* name;
    // Puts something at (or behind) folder/"out"; false skips the case.
    std::function<bool(const ScratchFolder&)> arrange;
    // Where the bytes land when the write is allowed; empty: refused.
    const char* landsIn;

    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

// In LinkToNothing the bytes land at the missing file the link names, creating real.
const TargetCase kTargetCases[] = {
    {"Missing", [](const ScratchFolder&) { return true; }, "out"},
    {"RegularFile", [](const ScratchFolder& f) { return writeText(f / "out", "old"), true; },
     "out"},
    {"LinkToRegularFile",
     [](const ScratchFolder& f) {
         writeText(f / "real", "old");
         std::filesystem::create_symlink("real", f / "out");
         return true;
     },
     "real"},
    {"LinkToNothing",
     [](const ScratchFolder& f) {
         std::filesystem::create_symlink("real", f / "out");
         return true;
     },
     "real"},
    {"ChainOfLinksIntoAnotherFolder",
     [](const ScratchFolder& f) {
         std::filesystem::create_directory(f / "elsewhere");
         writeText(f / "elsewhere" / "real", "old");
         // out leads to elsewhere/middle, which is resolved from its own folder, so the chain ends
         // at elsewhere/real.
         std::filesystem::create_symlink("elsewhere/middle", f / "out");
         std::filesystem::create_symlink("real", f / "elsewhere" / "middle");
         return true;
     },
     "elsewhere/real"},
    {"Folder",
     [](const ScratchFolder& f) {
         std::filesystem::create_directory(f / "out");
         return true;
     },
     nullptr},
    {"Fifo", [](const ScratchFolder& f) { return makeFifo(f / "out"), true; }, nullptr},
    {"Socket", [](const ScratchFolder& f) { return makeSocket(f / "out"), true; }, nullptr},
    {"CharacterDevice", [](const ScratchFolder& f) { return makeCharacterDevice(f / "out"); },
     nullptr},
    {"LinkToFifo",
     [](const ScratchFolder& f) {
         makeFifo(f / "pipe");
         std::filesystem::create_symlink("pipe", f / "out");
         return true;
     },
     nullptr},
    {"LinkToCharacterDevice",
     [](const ScratchFolder& f) {
         std::filesystem::create_symlink("node", f / "out");
         // mknod comes last, so its result decides the skip and errno still holds its failure.
         return makeCharacterDevice(f / "node");
     },
     nullptr},
    {"LinkToFolder",
     [](const ScratchFolder& f) {
         std::filesystem::create_directory(f / "inner");
         std::filesystem::create_symlink("inner", f / "out");
         return true;
     },
     nullptr},
    {"LinkLoop",
     [](const ScratchFolder& f) {
         std::filesystem::create_symlink("other", f / "out");
         // out and other lead to each other, so following them never ends.
         std::filesystem::create_symlink("out", f / "other");
         return true;
     },
     nullptr},
    {"InsideARegularFile",
     [](const ScratchFolder& f) {
         writeText(f / "file", "old");
         // The link's target passes through a regular file as if it were a folder, so it cannot be
         // resolved.
         std::filesystem::create_symlink("file/out", f / "out");
         return true;
     },
     nullptr},
};

class WholeFileTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WholeFileTargetTest, WritesOnlyOverNothingOrARegularFile) {
    ScratchFolder folder;
    // GTEST_SKIP leaves the test at once; errno still holds mknod's failure because arrange
    // returns right after it.
    if (!GetParam().arrange(folder)) {
        GTEST_SKIP() << "making a device node needs root (mknod: " << std::strerror(errno) << ")";
    }
    // The picture is taken before either call, to show that a refusal changes nothing.
    const std::string before = folderPicture(folder.path());
    const bool outWasLink = std::filesystem::is_symlink(folder / "out");

    // The check runs first, on the state arrange left, and does not change it, so the write sees
    // the same state.
    const Outcome<void> checked = refuseUnlessReplaceable(folder / "out");
    const Outcome<void> written = writeFileWhole(folder / "out", bytesOf("new grid"));

    if (GetParam().landsIn) {
        EXPECT_TRUE(checked) << checked.reason();
        ASSERT_TRUE(written) << written.reason();
        // landsIn is relative to the folder, so a link's target is read directly.
        EXPECT_EQ(readText(folder / GetParam().landsIn), "new grid");
        // A link stays a link: what it leads to was replaced.
        EXPECT_EQ(readText(folder / "out"), "new grid");
        EXPECT_EQ(std::filesystem::is_symlink(folder / "out"), outWasLink);
    } else {
        ASSERT_FALSE(checked);
        ASSERT_FALSE(written);
        // Both calls must refuse for one reason, on a single line naming out, with the refused
        // exit status.
        EXPECT_EQ(checked.reason(), written.reason());
        EXPECT_NE(written.reason().find((folder / "out").string()), std::string::npos)
            << written.reason();
        EXPECT_EQ(written.reason().find('\n'), std::string::npos) << written.reason();
        EXPECT_EQ(written.exitStatus(), kExitRefused);
        // No temporary or partial file may remain after a refusal.
        EXPECT_EQ(folderPicture(folder.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, WholeFileTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileTest, RefusalNamesTheKindAndWhereALinkLeads) {
    ScratchFolder folder;
    makeFifo(folder / "pipe");
    std::filesystem::create_symlink("pipe", folder / "out");
    auto checked = refuseUnlessReplaceable(folder / "out");
    ASSERT_FALSE(checked);
    // The reason names the kind found and the file the link leads to, not only the link's own
    // name.
    EXPECT_NE(checked.reason().find("FIFO"), std::string::npos) << checked.reason();
    EXPECT_NE(checked.reason().find((folder / "pipe").string()), std::string::npos)
        << checked.reason();
}

TEST(WholeFileTest, FolderThatDoesNotExistIsRefusedNamingTheFile) {
    ScratchFolder folder;
    // The parent folder missing/ does not exist.
    auto written = writeFileWhole(folder / "missing" / "out", bytesOf("x"));
    ASSERT_FALSE(written);
    EXPECT_NE(written.reason().find("missing/out"), std::string::npos) << written.reason();
    // The reason joins the file's name with the system's text for ENOENT.
    EXPECT_NE(written.reason().find(std::strerror(ENOENT)), std::string::npos) << written.reason();
    EXPECT_TRUE(folder.entries().empty());
}

TEST(WholeFileTest, WritesEveryByteAndNothingElseBeside) {
    ScratchFolder folder;
    std::string bytes;
    // i * 31 % 251 gives values from 0 to 250 that repeat every 251 bytes, so a piece dropped or
    // written twice would not match.
    for (int i = 0; i < 300000; ++i) {
        bytes.push_back(static_cast<char>(i * 31 % 251));
    }
    ASSERT_TRUE(writeFileWhole(folder / "out", bytesOf(bytes)));
    EXPECT_EQ(readText(folder / "out"), bytes);
    // Only out remains: nothing else is left beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out"});
}

TEST(WholeFileTest, EmptyNameIsRefused) {
    // An empty name is refused by both the check and the write.
    EXPECT_FALSE(refuseUnlessReplaceable(""));
    EXPECT_FALSE(writeFileWhole("", bytesOf("x")));
}

}  // namespace
}  // namespace orolune::files
