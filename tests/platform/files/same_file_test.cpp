/*
 * Checks sameFile on pairs of names built in a scratch folder, each pair asked both ways round.
 * Names that reach one existing file count as the same, whether through a dot, a folder and back,
 * or a symbolic or hard link. Two files with equal contents, such as a copy, differ. Names of
 * files that do not exist yet match when they lead to one place, even under a missing folder, and
 * a link to a missing file matches that file's name.
 */
#include "platform/files/same_file.h"

#include <functional>
#include <gtest/gtest.h>

#include "tests/platform/files/scratch_folder.h"

namespace orolune::files {
namespace {

using testing::ScratchFolder;
using testing::writeText;

// A pair of names relative to the folder, what to create first, and whether they must count as one
// file.
struct NamesCase {
    const char* name;
    // Puts files, folders and links in the folder before the two names are
    // compared.
    std::function<void(const ScratchFolder&)> arrange;
    const char* first;
    const char* second;
    bool same;

    friend void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }
};

// Creates the file a, which most cases compare against.
void oneFile(const ScratchFolder& f) { writeText(f / "a", "a"); }

const NamesCase kNamesCases[] = {
    {"OneNameTwice", oneFile, "a", "a", true},
    {"DotSlashName", oneFile, "a", "./a", true},
    {"ThroughAFolderAndBack",
     [](const ScratchFolder& f) {
         oneFile(f);
         // sub is created so that sub/../a passes through a real folder.
         std::filesystem::create_directory(f / "sub");
     },
     "a", "sub/../a", true},
    {"SymbolicLink",
     [](const ScratchFolder& f) {
         oneFile(f);
         // The link is relative, so it leads to a in the same folder.
         std::filesystem::create_symlink("a", f / "link");
     },
     "link", "a", true},
    {"HardLink",
     [](const ScratchFolder& f) {
         oneFile(f);
         // A hard link is a second name for a's own file, unlike the copy further down.
         std::filesystem::create_hard_link(f / "a", f / "hard");
     },
     "a", "hard", true},
    {"TwoFiles",
     [](const ScratchFolder& f) {
         oneFile(f);
         // b holds the same byte as a, yet it is a different file.
         writeText(f / "b", "a");
     },
     "a", "b", false},
    {"CopyOfAFile",
     [](const ScratchFolder& f) {
         oneFile(f);
         std::filesystem::copy_file(f / "a", f / "copy");
     },
     "a", "copy", false},
    {"NewFileAsDotSlashName", [](const ScratchFolder&) {}, "new", "./new", true},
    {"NewFileThroughAFolderAndBack",
     [](const ScratchFolder& f) { std::filesystem::create_directory(f / "sub"); }, "new",
     "sub/../new", true},
    {"LinkToANewFile",
     [](const ScratchFolder& f) { std::filesystem::create_symlink("new", f / "link"); }, "link",
     "new", true},
    {"TwoNewFiles", [](const ScratchFolder&) {}, "new", "other", false},
    {"NewFilesOfOneNameInTwoFolders",
     [](const ScratchFolder& f) { std::filesystem::create_directory(f / "sub"); }, "new", "sub/new",
     false},
    {"AFileAndANewFile", oneFile, "a", "new", false},
    {"NewFilesInAFolderThatIsMissing", [](const ScratchFolder&) {}, "none/new", "./none/new", true},
};

class SameFileTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(SameFileTest, TellsWhetherTwoNamesAreOneFile) {
    ScratchFolder folder;
    GetParam().arrange(folder);
    // Both names are joined onto the scratch folder, so "./new" and "new" differ only in spelling.
    const auto first = folder / GetParam().first;
    const auto second = folder / GetParam().second;
    EXPECT_EQ(sameFile(first, second), GetParam().same);
    // The answer must not depend on the order of the arguments.
    EXPECT_EQ(sameFile(second, first), GetParam().same) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(Names, SameFileTest, ::testing::ValuesIn(kNamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orolune::files
