// Which SoundFont is used: the user's named file first, then the standard
// places in order; missing, foreign, corrupt and unloadable files are passed
// over with one line each, and a standard place that is simply absent is not.
#include "platform/sound_font/sound_font_search.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/engine/temp_dir.h"

namespace {

using orolune::sound::findSoundFont;
using orolune::sound::findSoundFontAmong;
using orolune::sound::hasSoundFontHeader;
using orolune::sound::SoundFontSearch;

// What a file in the test folder holds.
enum class Made { SoundFont, Wave, Truncated, Directory, Fifo, Absent };

// RIFF, four length bytes, sfbk and then LIST, in 16 bytes. This passes the header check.
std::string sfbkBytes() { return std::string("RIFF\x20\x00\x00\x00sfbkLIST", 16); }

// Absent creates nothing, so its path exists only in the lists handed to the search. The ASSERT in
// the Fifo case leaves only this function when it fails.
void make(const std::filesystem::path& path, Made what) {
    switch (what) {
    case Made::SoundFont:
        std::ofstream(path, std::ios::binary) << sfbkBytes();
        break;
    case Made::Wave:
        std::ofstream(path, std::ios::binary) << std::string("RIFF\x20\x00\x00\x00WAVEfmt ", 16);
        break;
    case Made::Truncated:
        // Four bytes only, too short to hold the form tag, so it fails the header check.
        std::ofstream(path, std::ios::binary) << "RIFF";
        break;
    case Made::Directory:
        std::filesystem::create_directory(path);
        break;
    case Made::Fifo:
        // A FIFO opened for reading can block until a writer appears. The case using it expects a
        // refusal without the file being opened.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Made::Absent:
        break;
    }
}

// All names are relative to the case's temporary folder and are joined with it by the test before
// comparison.
struct SearchCase {
    const char* what;
    std::optional<std::pair<std::string, Made>> named;
    std::vector<std::pair<std::string, Made>> places;
    std::set<std::string> loadFails;                           // files the synthesizer refuses
    // An empty chosen is compared with an empty search.chosen instead of being joined to the
    // folder.
    std::string chosen;                                        // "" when none
    // Each pair holds a file and a piece of text its skip line must contain.
    std::vector<std::pair<std::string, std::string>> skipped;  // file, part of its reason
    // The order of calls to the loader. Files that fail the header check never appear here.
    std::vector<std::string> loaded;  // files handed to the synthesizer, in order
};

const std::vector<SearchCase>& searchCases() {
    // Built once as a static and shared by every call.
    static const std::vector<SearchCase> cases = {
        {"the named file comes before every place",
         {{"mine.sf2", Made::SoundFont}},
         {{"a.sf2", Made::SoundFont}},
         {},
         "mine.sf2",
         {},
         {"mine.sf2"}},
        {"a named file that is missing is reported and the search goes on",
         {{"mine.sf2", Made::Absent}},
         {{"a.sf2", Made::SoundFont}},
         {},
         "a.sf2",
         {{"mine.sf2", "no such file"}},
         {"a.sf2"}},
        {"a named file that is not a SoundFont is reported",
         {{"mine.wav", Made::Wave}},
         {{"a.sf2", Made::SoundFont}},
         {},
         "a.sf2",
         {{"mine.wav", "not a SoundFont"}},
         {"a.sf2"}},
        {"a named directory is reported",
         {{"fonts", Made::Directory}},
         {{"a.sf2", Made::SoundFont}},
         {},
         "a.sf2",
         {{"fonts", "directory"}},
         {"a.sf2"}},
        {"a named FIFO is refused without opening it",
         {{"pipe", Made::Fifo}},
         {{"a.sf2", Made::SoundFont}},
         {},
         "a.sf2",
         {{"pipe", "not a regular file"}},
         {"a.sf2"}},
        {"standard places are tried in order; absent ones pass silently",
         {},
         {{"a.sf2", Made::Absent}, {"b.sf2", Made::SoundFont}, {"c.sf2", Made::SoundFont}},
         {},
         "b.sf2",
         {},
         {"b.sf2"}},
        {"a found file that will not load is skipped",
         {},
         {{"a.sf2", Made::SoundFont}, {"b.sf2", Made::SoundFont}},
         {"a.sf2"},
         "b.sf2",
         {{"a.sf2", "could not load"}},
         {"a.sf2", "b.sf2"}},
        {"a found corrupt file never reaches the synthesizer",
         {},
         {{"a.sf2", Made::Truncated}, {"b.sf2", Made::Wave}, {"c.sf2", Made::SoundFont}},
         {},
         "c.sf2",
         {{"a.sf2", "not a SoundFont"}, {"b.sf2", "not a SoundFont"}},
         {"c.sf2"}},
        {"nothing usable anywhere",
         {{"mine.sf2", Made::SoundFont}},
         {{"a.sf2", Made::Absent}, {"b.sf2", Made::SoundFont}},
         {"mine.sf2", "b.sf2"},
         "",
         {{"mine.sf2", "could not load"}, {"b.sf2", "could not load"}},
         {"mine.sf2", "b.sf2"}},
        {"no SoundFont installed at all",
         {},
         {{"a.sf2", Made::Absent}, {"b.sf2", Made::Absent}},
         {},
         "",
         {},
         {}},
    };
    return cases;
}

// Each case gets a fresh temporary folder so its files cannot affect the next case. SCOPED_TRACE
// labels any failure with the case's text.
TEST(SoundFontSearchTest, OrderAndRefusals) {
    for (const SearchCase& c : searchCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        auto at = [&](const std::string& name) { return (dir.path() / name).string(); };
        std::optional<std::string> named;
        if (c.named) {
            make(at(c.named->first), c.named->second);
            named = at(c.named->first);
        }
        std::vector<std::string> places;
        for (const auto& [name, what] : c.places) {
            make(at(name), what);
            places.push_back(at(name));
        }
        std::vector<std::string> loaded;
        const SoundFontSearch search =
            findSoundFontAmong(named, places, [&](const std::string& path) {
                loaded.push_back(path);
                return c.loadFails.count(std::filesystem::path(path).filename().string()) == 0;
            });

        EXPECT_EQ(search.chosen, c.chosen.empty() ? "" : at(c.chosen));
        std::vector<std::string> expectedLoaded;
        for (const std::string& name : c.loaded) {
            expectedLoaded.push_back(at(name));
        }
        EXPECT_EQ(loaded, expectedLoaded);
        // lookedIn holds the named file and then every place, including absent ones and places
        // after the chosen file. For example, it holds a, b and c even when b is chosen.
        std::vector<std::string> expectedLookedIn;
        if (named) {
            expectedLookedIn.push_back(*named);
        }
        expectedLookedIn.insert(expectedLookedIn.end(), places.begin(), places.end());
        EXPECT_EQ(search.lookedIn, expectedLookedIn);

        // A count mismatch returns from the whole test, so the remaining cases are not run.
        ASSERT_EQ(search.skipped.size(), c.skipped.size());
        for (std::size_t i = 0; i < c.skipped.size(); ++i) {
            const std::string& line = search.skipped[i];
            // rfind with position 0 is a prefix test: the line must begin with the full path
            // followed by ": ".
            EXPECT_EQ(line.rfind(at(c.skipped[i].first) + ": ", 0), 0U) << line;
            EXPECT_NE(line.find(c.skipped[i].second), std::string::npos) << line;
            // Each skip reason is printed as one line, so it may hold no line break.
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

// The zero length in the second case is accepted, and lower-case riff and RIFX are refused, so the
// tags must match exactly. The short literal in the sixth case ends at its first zero byte, so
// that file holds five bytes.
TEST(SoundFontSearchTest, HeaderIsRiffSfbk) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {sfbkBytes(), true},
        {std::string("RIFF\x00\x00\x00\x00sfbk", 12), true},
        {std::string("RIFF\x20\x00\x00\x00WAVE", 12), false},
        {std::string("riff\x20\x00\x00\x00sfbk", 12), false},
        {std::string("RIFX\x20\x00\x00\x00sfbk", 12), false},
        {"RIFF\x20\x00\x00", false},
        {"", false},
    };
    TempDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto path = dir.path() / ("f" + std::to_string(i));
        std::ofstream(path, std::ios::binary) << cases[i].first;
        EXPECT_EQ(hasSoundFontHeader(path.string()), cases[i].second) << "case " << i;
    }
    // A missing file and a directory both give false rather than an error.
    EXPECT_FALSE(hasSoundFontHeader((dir.path() / "absent").string()));
    EXPECT_FALSE(hasSoundFontHeader(dir.path().string()));
}

// The variable is read at each search, so it can be set here for this process.
class NamedByVariable : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* before = std::getenv(orolune::sound::kSoundFontVariable)) {
            saved_ = before;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv(orolune::sound::kSoundFontVariable, saved_->c_str(), 1);
        } else {
            unsetenv(orolune::sound::kSoundFontVariable);
        }
    }
    std::optional<std::string> saved_;
};

TEST_F(NamedByVariable, CandidatesStartWithTheNamedFile) {
    const std::vector<std::string> standard = orolune::sound::standardSoundFontPlaces();
    ASSERT_FALSE(standard.empty());
    EXPECT_EQ(standard.front(), "/usr/share/sounds/sf2/default-GM.sf2");

    unsetenv(orolune::sound::kSoundFontVariable);
    EXPECT_EQ(orolune::sound::soundFontCandidates(), standard);
    // A variable set to an empty value adds nothing to the candidates, just like an unset one.
    setenv(orolune::sound::kSoundFontVariable, "", 1);
    EXPECT_EQ(orolune::sound::soundFontCandidates(), standard) << "an empty variable names nothing";

    setenv(orolune::sound::kSoundFontVariable, "/somewhere/mine.sf2", 1);
    std::vector<std::string> expected = {"/somewhere/mine.sf2"};
    expected.insert(expected.end(), standard.begin(), standard.end());
    EXPECT_EQ(orolune::sound::soundFontCandidates(), expected);
}

TEST_F(NamedByVariable, SearchTakesTheNamedFileFirst) {
    TempDir dir;
    const auto mine = (dir.path() / "mine.sf2").string();
    make(mine, Made::SoundFont);
    setenv(orolune::sound::kSoundFontVariable, mine.c_str(), 1);

    // The loader accepts everything, so the named file wins with no skips. lookedIn still lists it
    // and then every standard place.
    const SoundFontSearch search = findSoundFont([](const std::string&) { return true; });
    EXPECT_EQ(search.chosen, mine);
    EXPECT_TRUE(search.skipped.empty());
    ASSERT_FALSE(search.lookedIn.empty());
    EXPECT_EQ(search.lookedIn.front(), mine);
    EXPECT_EQ(search.lookedIn.size(), orolune::sound::standardSoundFontPlaces().size() + 1);
}

TEST_F(NamedByVariable, MissingNamedFileIsReportedOnce) {
    TempDir dir;
    const auto mine = (dir.path() / "gone.sf2").string();
    setenv(orolune::sound::kSoundFontVariable, mine.c_str(), 1);

    // The loader refuses everything, so chosen stays empty whatever the standard places hold on
    // this machine. The missing named file's line must be exactly its path followed by ": no such
    // file".
    const SoundFontSearch search = findSoundFont([](const std::string&) { return false; });
    ASSERT_FALSE(search.skipped.empty());
    EXPECT_EQ(search.skipped.front(), mine + ": no such file");
    EXPECT_TRUE(search.chosen.empty());
}

}  // namespace
