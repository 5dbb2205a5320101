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

using testing::readText;
using testing::ScratchFolder;
using testing::writeText;

std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// Everything in a folder, one line each: name, kind, and a link's text or a
// regular file's contents. Two equal pictures mean nothing was touched.
std::string pictureOf(const std::filesystem::path& folder) {
    std::string picture;
    for (const std::string& name : ScratchFolder::entriesOf(folder)) {
        std::filesystem::path path = folder / name;
        struct stat status {};
        ::lstat(path.c_str(), &status);
        picture += name + " mode=" + std::to_string(status.st_mode & S_IFMT);
        if (S_ISLNK(status.st_mode)) {
            picture += " -> " + std::filesystem::read_symlink(path).string();
        } else if (S_ISREG(status.st_mode)) {
            picture += " holds " + readText(path);
        } else if (S_ISDIR(status.st_mode)) {
            picture += " {" + pictureOf(path) + "}";
        }
        picture += "\n";
    }
    return picture;
}

void makeFifo(const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

void makeSocket(const std::filesystem::path& path) {
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
}

// A copy of /dev/null's kind of node; only root may make one.
bool makeCharacterDevice(const std::filesystem::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

struct TargetCase {
    const char* name;
    // Puts something at (or behind) folder/"out"; false skips the case.
    std::function<bool(const ScratchFolder&)> arrange;
    // Where the bytes land when the write is allowed; empty: refused.
    const char* landsIn;

    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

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
         std::filesystem::create_symlink("out", f / "other");
         return true;
     },
     nullptr},
    {"InsideARegularFile",
     [](const ScratchFolder& f) {
         writeText(f / "file", "old");
         std::filesystem::create_symlink("file/out", f / "out");
         return true;
     },
     nullptr},
};

class WholeFileTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WholeFileTargetTest, WritesOnlyOverNothingOrARegularFile) {
    ScratchFolder folder;
    if (!GetParam().arrange(folder)) {
        GTEST_SKIP() << "making a device node needs root (mknod: " << std::strerror(errno) << ")";
    }
    const std::string before = pictureOf(folder.path());
    const bool outWasLink = std::filesystem::is_symlink(folder / "out");

    std::optional<std::string> checked = refuseUnlessReplaceable(folder / "out");
    std::optional<std::string> written = writeFileWhole(folder / "out", bytesOf("new grid"));

    if (GetParam().landsIn) {
        EXPECT_FALSE(checked) << *checked;
        ASSERT_FALSE(written) << *written;
        EXPECT_EQ(readText(folder / GetParam().landsIn), "new grid");
        // A link stays a link: what it leads to was replaced.
        EXPECT_EQ(readText(folder / "out"), "new grid");
        EXPECT_EQ(std::filesystem::is_symlink(folder / "out"), outWasLink);
    } else {
        ASSERT_TRUE(checked);
        ASSERT_TRUE(written);
        EXPECT_EQ(*checked, *written);
        EXPECT_NE(written->find((folder / "out").string()), std::string::npos) << *written;
        EXPECT_EQ(written->find('\n'), std::string::npos) << *written;
        EXPECT_EQ(pictureOf(folder.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, WholeFileTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileTest, RefusalNamesTheKindAndWhereALinkLeads) {
    ScratchFolder folder;
    makeFifo(folder / "pipe");
    std::filesystem::create_symlink("pipe", folder / "out");
    auto reason = refuseUnlessReplaceable(folder / "out");
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("FIFO"), std::string::npos) << *reason;
    EXPECT_NE(reason->find((folder / "pipe").string()), std::string::npos) << *reason;
}

TEST(WholeFileTest, FolderThatDoesNotExistIsRefusedNamingTheFile) {
    ScratchFolder folder;
    auto reason = writeFileWhole(folder / "missing" / "out", bytesOf("x"));
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("missing/out"), std::string::npos) << *reason;
    EXPECT_NE(reason->find(std::strerror(ENOENT)), std::string::npos) << *reason;
    EXPECT_TRUE(folder.entries().empty());
}

TEST(WholeFileTest, WritesEveryByteAndNothingElseBeside) {
    ScratchFolder folder;
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        bytes.push_back(static_cast<char>(i * 31 % 251));
    }
    ASSERT_FALSE(writeFileWhole(folder / "out", bytesOf(bytes)));
    EXPECT_EQ(readText(folder / "out"), bytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out"});
}

TEST(WholeFileTest, EmptyNameIsRefused) {
    EXPECT_TRUE(refuseUnlessReplaceable(""));
    EXPECT_TRUE(writeFileWhole("", bytesOf("x")));
}

}  // namespace
}  // namespace orolune::files
