#include "platform/files/pending_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/files/scratch_folder.h"

namespace orolune::files {
namespace {

using testing::readText;
using testing::ScratchFolder;
using testing::writeText;

std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

class PendingFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path output = folder / "out.dat";
};

TEST_F(PendingFileTest, NothingAppearsBeforeCommitAndPiecesJoin) {
    PendingFile file(output);
    ASSERT_FALSE(file.open());
    ASSERT_FALSE(file.write(bytesOf("first ")));
    ASSERT_FALSE(file.write(bytesOf("second")));
    EXPECT_EQ(file.bytesWritten(), 12u);
    EXPECT_FALSE(std::filesystem::exists(output));
    ASSERT_FALSE(file.commit());
    EXPECT_EQ(readText(output), "first second");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, DroppedWriteLeavesTheOldFileAndNoTemporary) {
    writeText(output, "old");
    {
        PendingFile file(output);
        ASSERT_FALSE(file.open());
        ASSERT_FALSE(file.write(bytesOf("half")));
        ASSERT_FALSE(file.prepare());
    }
    EXPECT_EQ(readText(output), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, PreparedFileWaitsUnderAHiddenNameBesideTheLinkTarget) {
    std::filesystem::create_directory(folder / "data");
    writeText(folder / "data" / "real.dat", "old");
    std::filesystem::create_symlink("data/real.dat", output);

    PendingFile file(output);
    ASSERT_FALSE(file.open());
    EXPECT_EQ(file.resolvedTarget(), folder / "data" / "real.dat");
    ASSERT_FALSE(file.write(bytesOf("new")));
    ASSERT_FALSE(file.prepare());
    std::vector<std::string> waiting = ScratchFolder::entriesOf(folder / "data");
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].rfind(".real.dat.", 0), 0u) << waiting[0];
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"data", "out.dat"}));
    EXPECT_EQ(readText(output), "old");

    ASSERT_FALSE(file.commit());
    EXPECT_EQ(ScratchFolder::entriesOf(folder / "data"), std::vector<std::string>{"real.dat"});
    EXPECT_TRUE(std::filesystem::is_symlink(output));
    EXPECT_EQ(readText(output), "new");
}

TEST_F(PendingFileTest, TargetThatBecameAFifoMeanwhileIsLeftAlone) {
    PendingFile file(output);
    ASSERT_FALSE(file.open());
    ASSERT_FALSE(file.write(bytesOf("new")));
    ASSERT_EQ(::mkfifo(output.c_str(), 0644), 0);
    auto reason = file.commit();
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("FIFO"), std::string::npos) << *reason;
    struct stat status {};
    ASSERT_EQ(::lstat(output.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingFileTest, FailedRenameLeavesNothingBehind) {
    // The target turns into a folder with something in it while the file is
    // written, so the last step cannot put the file in its place.
    PendingFile file(output);
    ASSERT_FALSE(file.open());
    ASSERT_FALSE(file.write(bytesOf("new")));
    std::filesystem::create_directory(output);
    writeText(output / "keep", "x");
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
    EXPECT_TRUE(std::filesystem::is_directory(output));
}

TEST_F(PendingFileTest, StepsAfterAFailureAreRefused) {
    PendingFile file(folder / "no-such-folder" / "out.dat");
    EXPECT_TRUE(file.open());
    EXPECT_TRUE(file.write(bytesOf("x")));
    EXPECT_TRUE(file.commit());
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(PendingFileTest, RelativeNameLandsInTheCurrentFolder) {
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        PendingFile file("out.dat");
        EXPECT_FALSE(file.open());
        EXPECT_FALSE(file.write(bytesOf("here")));
        EXPECT_FALSE(file.commit());
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(readText(output), "here");
}

}  // namespace
}  // namespace orolune::files
