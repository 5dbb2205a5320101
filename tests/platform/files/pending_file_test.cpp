/*
 * Tests PendingFile, which writes a file out of sight and puts it under its name only on commit,
 * in the order open, any number of writes, an optional prepare, then commit. Until commit the name
 * keeps its old contents, and a file dropped or refused leaves no temporary behind. Through a
 * symbolic link the temporary waits beside the file the link leads to, and the link stays a link.
 * A failed step makes later steps fail too, and a replaced file keeps its permissions while a new
 * one takes what the umask leaves.
 */
#include "platform/files/pending_file.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "tests/platform/files/scratch_folder.h"

namespace orolune::files {
namespace {

using testing::readText;
using testing::ScratchFolder;
using testing::writeText;

// The span points into the string's own characters; every call here passes a temporary string that
// lives until the end of the full expression, which is where the span is used.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// Each test gets its own scratch folder; output is declared after folder because it is built from
// it.
class PendingFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path output = folder / "out.dat";
};

TEST_F(PendingFileTest, NothingAppearsBeforeCommitAndPiecesJoin) {
    PendingFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(bytesOf("first ")));
    ASSERT_TRUE(file.write(bytesOf("second")));
    // "first " and "second" are 6 bytes each, so 12 in all.
    EXPECT_EQ(file.bytesWritten(), 12u);
    // Nothing appears under the final name before commit, even after writes.
    EXPECT_FALSE(std::filesystem::exists(output));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readText(output), "first second");
    // Only out.dat remains after commit: no temporary is left beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, DroppedWriteLeavesTheOldFileAndNoTemporary) {
    writeText(output, "old");
    {
        // The scope ends after prepare without commit, so the destructor must discard the prepared
        // temporary.
        PendingFile file(output);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(bytesOf("half")));
        ASSERT_TRUE(file.prepare());
    }
    EXPECT_EQ(readText(output), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, PreparedFileWaitsUnderAHiddenNameBesideTheLinkTarget) {
    std::filesystem::create_directory(folder / "data");
    writeText(folder / "data" / "real.dat", "old");
    // out.dat is a relative link to data/real.dat, so resolvedTarget must follow it into the data
    // folder.
    std::filesystem::create_symlink("data/real.dat", output);

    PendingFile file(output);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.resolvedTarget(), folder / "data" / "real.dat");
    ASSERT_TRUE(file.write(bytesOf("new")));
    ASSERT_TRUE(file.prepare());
    // Between prepare and commit the real file's folder holds it and exactly one waiting
    // temporary.
    std::vector<std::string> waiting = ScratchFolder::entriesOf(folder / "data");
    ASSERT_EQ(waiting.size(), 2u);
    // rfind from position 0 tests that the name begins with a dot, the target's name and a dot;
    // sorted entries put it first because '.' sorts before 'r'.
    EXPECT_EQ(waiting[0].rfind(".real.dat.", 0), 0u) << waiting[0];
    // The link's own folder gets no temporary.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"data", "out.dat"}));
    EXPECT_EQ(readText(output), "old");

    // After commit the temporary has replaced real.dat, and out.dat is still the link leading to
    // it.
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(ScratchFolder::entriesOf(folder / "data"), std::vector<std::string>{"real.dat"});
    EXPECT_TRUE(std::filesystem::is_symlink(output));
    EXPECT_EQ(readText(output), "new");
}

TEST_F(PendingFileTest, TargetThatBecameAFifoMeanwhileIsLeftAlone) {
    PendingFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(bytesOf("new")));
    // The FIFO takes the name after the write but before commit, so commit must look at the target
    // again at the last step.
    ASSERT_EQ(::mkfifo(output.c_str(), 0644), 0);
    auto committed = file.commit();
    ASSERT_FALSE(committed);
    // The refusal names the kind of node it found.
    EXPECT_NE(committed.reason().find("FIFO"), std::string::npos) << committed.reason();
    struct stat status {};
    // lstat looks at the node itself: the FIFO must still be there, and no temporary is left
    // beside it.
    ASSERT_EQ(::lstat(output.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, FailedRenameLeavesNothingBehind) {
    // The target turns into a folder with something in it while the file is
    // written, so the last step cannot put the file in its place.
    PendingFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(bytesOf("new")));
    // A folder with something in it cannot be replaced by renaming a file over it.
    std::filesystem::create_directory(output);
    writeText(output / "keep", "x");
    // The commit fails, and only the folder named out.dat remains: no temporary.
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
    EXPECT_TRUE(std::filesystem::is_directory(output));
}

TEST_F(PendingFileTest, StepsAfterAFailureAreRefused) {
    // The parent folder does not exist, so open fails, and write and commit after it must fail as
    // well, creating nothing.
    PendingFile file(folder / "no-such-folder" / "out.dat");
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.write(bytesOf("x")));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(PendingFileTest, RelativeNameLandsInTheCurrentFolder) {
    // The current folder belongs to the whole process; the block uses EXPECT, not ASSERT, so a
    // failure cannot return before it is restored.
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        PendingFile file("out.dat");
        EXPECT_TRUE(file.open());
        EXPECT_TRUE(file.write(bytesOf("here")));
        EXPECT_TRUE(file.commit());
    }
    std::filesystem::current_path(previous);
    // Read through the absolute path, the file must be in the scratch folder that was current
    // while it was written.
    EXPECT_EQ(readText(output), "here");
}

// One permission case: the umask while writing, the mode of any file already there, whether out is
// a link, and the mode expected.
struct ModeCase {
    const char* name;
    mode_t umask;
    // The mode of the file already there; none: there is nothing.
    std::optional<mode_t> existing;
    // The output is a symbolic link to the file replaced.
    bool throughALink;
    // Compared with the permission bits, st_mode & 07777, of the real file after commit.
    mode_t expected;

    // Lets googletest print the case's name instead of its raw bytes.
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

// New files expect 0666 with the umask's bits cleared, for example 0666 & ~022 = 0644 and 0666 &
// ~077 = 0600; replaced files keep their mode whatever the umask, so 0640 stays 0640 under 077.
const ModeCase kModeCases[] = {
    {"NewFileUnderUmask022", 022, std::nullopt, false, 0644},
    {"NewFileUnderUmask077", 077, std::nullopt, false, 0600},
    {"NewFileUnderUmask002", 002, std::nullopt, false, 0664},
    {"ReplacedPrivateFile", 022, 0600, false, 0600},
    {"ReplacedGroupReadableFile", 077, 0640, false, 0640},
    {"ReplacedReadOnlyFile", 022, 0444, false, 0444},
    {"ReplacedExecutableFile", 022, 0755, false, 0755},
    {"ReplacedPrivateFileBehindALink", 022, 0600, true, 0600},
};

class PendingFileModeTest : public ::testing::TestWithParam<ModeCase> {};

// A replacement keeps the permissions of the file it replaces; a new file
// gets what the umask leaves.
TEST_P(PendingFileModeTest, KeepsTheReplacedModeOrTakesTheUmask) {
    const ModeCase& c = GetParam();
    ScratchFolder folder;
    // With a link, the file itself is named real and out links to it; the mode is always read from
    // real.
    const std::filesystem::path real = folder / (c.throughALink ? "real" : "out");
    if (c.existing) {
        writeText(real, "old");
        // chmod follows writeText because the mode writeText gives depends on the umask at that
        // moment.
        ASSERT_EQ(::chmod(real.c_str(), *c.existing), 0);
    }
    if (c.throughALink) {
        std::filesystem::create_symlink("real", folder / "out");
    }
    // The umask belongs to the whole process, so it is changed only around the write and restored
    // before any assert can return.
    const mode_t previousUmask = ::umask(c.umask);
    PendingFile file(folder / "out");
    // The chain stops at the first step that fails.
    const bool written =
        file.open().done() && file.write(bytesOf("new")).done() && file.commit().done();
    ::umask(previousUmask);
    ASSERT_TRUE(written);

    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.expected)
        << std::oct << (status.st_mode & 07777) << " instead of " << c.expected;
    EXPECT_EQ(readText(folder / "out"), "new");
    // A link must stay a link, and a plain file must not become one.
    EXPECT_EQ(std::filesystem::is_symlink(folder / "out"), c.throughALink);
}

INSTANTIATE_TEST_SUITE_P(Modes, PendingFileModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orolune::files
