// The words the screen reader speaks, made from plain figures: in English
// (no translation loaded) with the numbers of a given locale, and in
// Japanese with the program's own translation.
#include "window/access/spoken_words.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include "window/shell/window_language.h"

namespace {

using orolune::melody::SampleKind;

// Two locales whose separators differ: English groups digits with a comma, German with a full stop
// and uses a comma for decimals.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Turns the words into UTF-8, so the Japanese expectations below compare as byte strings.
std::string text(const QString& words) { return words.toStdString(); }

// Only the four fields that the words read are set; highestAt keeps its default, because the calls
// take the place of the highest separately, as a third.
AltitudeFigures figuresOf(std::optional<double> highest, std::optional<double> lowest,
                          std::size_t pixels, std::size_t withoutAltitude) {
    AltitudeFigures figures;
    figures.highest = highest;
    figures.lowest = lowest;
    figures.pixels = pixels;
    figures.withoutAltitude = withoutAltitude;
    return figures;
}

}  // namespace

TEST(SpokenWords, AltitudesAreWholeMetresInTheLocalesDigits) {
    const struct {
        double metres;
        QLocale locale;
        const char* words;
    } cases[] = {
        {1240, kEnglish, "1,240 m"}, {1240, kGerman, "1.240 m"}, {0, kEnglish, "0 m"},
        {3999, kEnglish, "3,999 m"}, {12.5, kEnglish, "13 m"},   {310.4, kEnglish, "310 m"},
    };
    // Metres are rounded to whole numbers before grouping: 12.5 becomes 13 and 310.4 becomes 310.
    for (const auto& c : cases)
        EXPECT_EQ(text(SpokenWords::altitude(c.metres, c.locale)), c.words) << c.metres;
}

// The digits follow a numeric keypad, 7 8 9 across the north row and 1 2 3 across the south, with
// each cell given as column then row.
TEST(SpokenWords, EveryCellHasItsPlaceAndItsKeypadDigit) {
    const struct {
        MapCell cell;
        const char* place;
    } cases[] = {
        {{0, 0}, "north-west 7"}, {{1, 0}, "north 8"},  {{2, 0}, "north-east 9"},
        {{0, 1}, "west 4"},       {{1, 1}, "centre 5"}, {{2, 1}, "east 6"},
        {{0, 2}, "south-west 1"}, {{1, 2}, "south 2"},  {{2, 2}, "south-east 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(SpokenWords::cellPlace(c.cell)), c.place);
}

TEST(SpokenWords, ACellNamesItsHighestWithItsPlaceItsLowestAndItsSea) {
    // The third after the figures places the highest and is named without its digit; 24 of 200
    // pixels makes 12% sea.
    EXPECT_EQ(text(SpokenWords::cellName({0, 0}, figuresOf(1240, 310, 200, 24), {2, 2}, kEnglish)),
              "north-west 7: highest 1,240 m in the south-east, lowest 310 m, 12% sea");
    EXPECT_EQ(text(SpokenWords::cellName({1, 2}, figuresOf(75, 75, 3, 0), {1, 1}, kEnglish)),
              "south 2: highest 75 m in the centre, lowest 75 m, 0% sea");
    // With neither a highest nor a lowest, the cell is told as all sea and nothing more.
    EXPECT_EQ(text(SpokenWords::cellName({2, 1}, figuresOf(std::nullopt, std::nullopt, 9, 9),
                                         {1, 1}, kEnglish)),
              "east 6: all sea");
    // The share is rounded to whole percent.
    EXPECT_EQ(text(SpokenWords::figures(figuresOf(10, 5, 1000, 995), {0, 2}, kEnglish)),
              "highest 10 m in the south-west, lowest 5 m, 100% sea");
    // 995 of 1000 is 99.5%, which rounds to 100; 4 of 1000 is 0.4%, which rounds to 0.
    EXPECT_EQ(text(SpokenWords::figures(figuresOf(10, 5, 1000, 4), {0, 1}, kEnglish)),
              "highest 10 m in the west, lowest 5 m, 0% sea");
}

// Boxes are west, south, east, north; negative longitudes are told as west and negative latitudes
// as south, without a sign, and 180.5 is told as 179.50° W. Decimals are chosen so that the box's
// size shows three significant digits: a 13.05° width gets one decimal, 0.8° gets three, 1° gets
// two and 0.001° gets five.
TEST(SpokenWords, LonLatBoxesNameTheirHemispheresAndShowThreeDigitsOfTheirSize) {
    const struct {
        orolune::grid::GeoBox box;
        QLocale locale;
        const char* words;
    } cases[] = {
        {{129.5, 30.8, 142.55, 44.2}, kEnglish, "129.5° E to 142.6° E, 30.8° N to 44.2° N"},
        {{138.1, 35.2, 138.9, 35.8}, kEnglish, "138.100° E to 138.900° E, 35.200° N to 35.800° N"},
        {{165.9, -47.5, 179.1, -34.2}, kEnglish, "165.9° E to 179.1° E, 47.5° S to 34.2° S"},
        // Across 180°, as the converter writes it: east beyond 180.
        {{179.5, -0.5, 180.5, 0.5}, kEnglish, "179.50° E to 179.50° W, 0.50° S to 0.50° N"},
        {{-3.25, 51.0, -2.75, 51.5}, kEnglish, "3.250° W to 2.750° W, 51.000° N to 51.500° N"},
        {{138.1234, 35.25, 138.1244, 35.252},
         kEnglish,
         "138.12340° E to 138.12440° E, 35.25000° N to 35.25200° N"},
        {{138.1, 35.2, 138.9, 35.8}, kGerman, "138,100° E to 138,900° E, 35,200° N to 35,800° N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(SpokenWords::lonLatBox(c.box, c.locale)), c.words);
}

TEST(SpokenWords, GridCellsShowThreeDigitsOfTheViewsSize) {
    // Grid boxes are first column, first row, last column, last row. Each axis takes its decimals
    // from its own size, by magnitude: 1360 columns show none and are grouped, and a mirrored 50
    // rows show one.
    EXPECT_EQ(text(SpokenWords::gridCells({0, 0, 1360, 1760}, kEnglish)),
              "columns 0 to 1,360, rows 0 to 1,760");
    // A size of about 453 columns still needs no decimals, so 906.67 is rounded to 907.
    EXPECT_EQ(text(SpokenWords::gridCells({453.33, 586.67, 906.67, 1173.33}, kEnglish)),
              "columns 453 to 907, rows 587 to 1,173");
    // Sizes of 5.5 and 1.5 each need two decimals to reach three digits.
    EXPECT_EQ(text(SpokenWords::gridCells({500.25, 600, 505.75, 601.5}, kEnglish)),
              "columns 500.25 to 505.75, rows 600.00 to 601.50");
    // A mirrored view is told as it runs.
    EXPECT_EQ(text(SpokenWords::gridCells({900, 100, 450, 50}, kEnglish)),
              "columns 900 to 450, rows 100.0 to 50.0");
}

// A note is an index, a degree and a sample. The count is the index plus one, out of 16, and the
// syllable and pitch come from the degree alone, so index 6 with degree 7 reads 7/16 do (C6).
// Degree -1 takes C9 and the sample's word in place of a syllable, and an altitude is added only
// for an Altitude sample.
TEST(SpokenWords, StaffNotesGiveNumberSyllablePitchAndAltitude) {
    const struct {
        SpokenNote note;
        const char* words;
    } cases[] = {
        {{2, 2, {SampleKind::Altitude, 1240.0}}, "3/16 mi (E5) 1,240 m"},
        {{0, 0, {SampleKind::Altitude, 0.0}}, "1/16 do (C5) 0 m"},
        {{15, 8, {SampleKind::Altitude, 3999.0}}, "16/16 re (D6) 3,999 m"},
        {{6, 7, {SampleKind::Altitude, 500.0}}, "7/16 do (C6) 500 m"},
        {{3, 3, {}}, "4/16 fa (F5)"},  // the start-up scale: no sample
        {{4, 4, {}}, "5/16 sol (G5)"},
        {{5, 5, {}}, "6/16 la (A5)"},
        {{6, 6, {}}, "7/16 ti (B5)"},
        {{1, 1, {}}, "2/16 re (D5)"},
        {{8, -1, {SampleKind::Sea}}, "9/16 sea (C9)"},
        {{9, -1, {SampleKind::NoData}}, "10/16 no data (C9)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(SpokenWords::staffNote(c.note, kEnglish)), c.words);
}

TEST(SpokenWords, TheMelodyIsItsPitchesWithWordsForNotesWithoutAltitude) {
    // Degrees 0 to 8 name C5 to D6; each -1 is told by its sample, so index 9 says sea and index
    // 10 says no data, while the samples of the other notes stay empty.
    orolune::melody::Degrees degrees{0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -1, 2, 2, 2, 2, 2};
    orolune::melody::NoteFinds samples{};
    samples[9] = {SampleKind::Sea};
    samples[10] = {SampleKind::NoData};
    EXPECT_EQ(text(SpokenWords::melody(degrees, samples)),
              "C5 D5 E5 F5 G5 A5 B5 C6 D6 sea no data E5 E5 E5 E5 E5");
}

TEST(SpokenWords, TheRegionIsOneSentence) {
    // The place, the figures and the melody are joined as given: Region comes first, then a colon,
    // and a semicolon before the melody.
    EXPECT_EQ(
        text(SpokenWords::regionSentence("columns 0 to 1,360, rows 0 to 1,760",
                                         "highest 10 m in the north, lowest 5 m, 3% sea", "C5 D5")),
        "Region columns 0 to 1,360, rows 0 to 1,760: highest 10 m in the north, lowest 5 "
        "m, 3% sea; melody C5 D5");
}

// A route says its file or that it was drawn, its length in km when the
// grid places it on Earth, and where along it its highest and lowest
// samples lie: in km, or as a share of the way without a length.
TEST(SpokenWords, ARouteIsOneSentenceWithItsLengthAndWhereItsExtremesLie) {
    using Point = SpokenRoute::Point;
    // A route is its file, its length in km if known, and its highest and lowest points, each an
    // altitude, a distance in km and a share of the way. An empty file is told as a drawn route.
    // Lengths and distances show one decimal in the locale's digits, so 1234.56 becomes 1.234,6 in
    // German. Without a length the share is used instead, and 0.375 rounds to 38%. Without points
    // the route has no altitude along it.
    const struct {
        SpokenRoute route;
        QLocale locale;
        const char* sentence;
    } cases[] = {
        {{"ridge.gpx", 7.44, Point{1240, 3.26, 0.4}, Point{310, 0, 0}},
         kEnglish,
         "Route ridge.gpx, 7.4 km: highest 1,240 m at 3.3 km, lowest 310 m at 0.0 km; "
         "melody C5 D5"},
        {{"", 1234.56, Point{2000, 1000.04, 0.8}, Point{5, 12.5, 0.01}},
         kGerman,
         "Drawn route, 1.234,6 km: highest 2.000 m at 1.000,0 km, lowest 5 m at 12,5 km; "
         "melody C5 D5"},
        {{"", std::nullopt, Point{75, 0, 0.375}, Point{75, 0, 0.375}},
         kEnglish,
         "Drawn route: highest 75 m at 38% of the way, lowest 75 m at 38% of the way; "
         "melody C5 D5"},
        {{"sea.kml", 3.0, std::nullopt, std::nullopt},
         kEnglish,
         "Route sea.kml, 3.0 km: no altitude along it; melody C5 D5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(SpokenWords::routeSentence(c.route, "C5 D5", c.locale)), c.sentence);
}

TEST(SpokenWords, TheProfileGivesItsRangeOnceDrawn) {
    // The first argument says whether a profile was drawn; when it is false the range makes no
    // difference to the words, and the pair 4000 and -1 is told as all sea.
    EXPECT_EQ(text(SpokenWords::profileRange(true, 310, 1240, kEnglish)),
              "lowest 310 m, highest 1,240 m");
    EXPECT_EQ(text(SpokenWords::profileRange(true, 4000, -1, kEnglish)), "all sea");
    EXPECT_EQ(text(SpokenWords::profileRange(false, 310, 1240, kEnglish)), "no region chosen");
}

TEST(SpokenWords, ControlsAndStatesHaveTheirEnglishWords) {
    EXPECT_EQ(text(SpokenWords::mapName()), "Map");
    EXPECT_EQ(text(SpokenWords::profileName()), "Elevation profile");
    EXPECT_EQ(text(SpokenWords::staffName()), "Staff");
    EXPECT_EQ(text(SpokenWords::instrumentListName()), "Instrument");
    EXPECT_EQ(text(SpokenWords::resizeButtonName()), "Original size");
    EXPECT_EQ(text(SpokenWords::quitButtonName()), "Quit");
    EXPECT_EQ(text(SpokenWords::playing(true)), "playing");
    EXPECT_EQ(text(SpokenWords::playing(false)), "paused");
    EXPECT_EQ(text(SpokenWords::instruction()),
              "Choose a region on the map to the left: drag the mouse across it from top left to "
              "bottom right. The more rugged the region, the more interesting the music.");
}

// Under a Japanese locale the words come from the program's Japanese
// translation; the figures keep their form.
class JapaneseSpokenWords : public testing::Test {
protected:
    // The translator must be installed before any words are asked for, since calls such as playing
    // take no locale and get their Japanese only from the installed translator.
    void SetUp() override {
        translator = windowTranslatorFor(kJapanese);
        ASSERT_TRUE(translator);
        QCoreApplication::installTranslator(translator.get());
    }
    // Removing the translator again lets the tests that run later in the same program get English
    // words.
    void TearDown() override { QCoreApplication::removeTranslator(translator.get()); }

    const QLocale kJapanese{QLocale::Japanese, QLocale::Japan};
    std::unique_ptr<QTranslator> translator;
};

TEST_F(JapaneseSpokenWords, CellsNotesAndRegionsAreJapanese) {
    // Only the words and the punctuation change: 1,240 keeps its comma grouping under the Japanese
    // locale.
    EXPECT_EQ(text(SpokenWords::cellName({0, 0}, figuresOf(1240, 310, 200, 24), {2, 2}, kJapanese)),
              "北西 7：最高 1,240 m（南東）、最低 310 m、海 12%");
    EXPECT_EQ(text(SpokenWords::cellName({1, 1}, figuresOf(std::nullopt, std::nullopt, 9, 9),
                                         {1, 1}, kJapanese)),
              "中央 5：すべて海");
    EXPECT_EQ(text(SpokenWords::staffNote({2, 2, {SampleKind::Altitude, 1240.0}}, kJapanese)),
              "3/16 ミ (E5) 1,240 m");
    EXPECT_EQ(text(SpokenWords::staffNote({8, -1, {SampleKind::Sea}}, kJapanese)), "9/16 海 (C9)");
    EXPECT_EQ(text(SpokenWords::staffNote({9, -1, {SampleKind::NoData}}, kJapanese)),
              "10/16 データなし (C9)");
    // In Japanese the hemispheres come before the numbers, and south latitudes keep the box's
    // order, 35.800 before 35.200.
    EXPECT_EQ(text(SpokenWords::lonLatBox({138.1, -35.8, 138.9, -35.2}, kJapanese)),
              "東経138.100°〜東経138.900°、南緯35.800°〜南緯35.200°");
    EXPECT_EQ(text(SpokenWords::gridCells({0, 0, 1360, 1760}, kJapanese)),
              "列 0〜1,360、行 0〜1,760");
    EXPECT_EQ(text(SpokenWords::regionSentence("列 0〜1,360、行 0〜1,760", "すべて海", "C5")),
              "地域 列 0〜1,360、行 0〜1,760：すべて海、メロディー C5");
    EXPECT_EQ(
        text(SpokenWords::routeSentence(
            {"ridge.gpx", 7.44, SpokenRoute::Point{1240, 3.26, 0.4}, SpokenRoute::Point{310, 0, 0}},
            "C5", kJapanese)),
        "ルート ridge.gpx、7.4 km：最高 1,240 m（3.3 km地点）、最低 310 m（0.0 km地点）、"
        "メロディー C5");
    // Without a length, a share of 0.5 is told as 50% of the way.
    EXPECT_EQ(
        text(SpokenWords::routeSentence(
            {"", std::nullopt, SpokenRoute::Point{75, 0, 0.5}, SpokenRoute::Point{75, 0, 0.5}},
            "C5", kJapanese)),
        "描いたルート：最高 75 m（道のりの50%地点）、最低 75 m（道のりの50%地点）、メロディー C5");
    EXPECT_EQ(text(SpokenWords::profileRange(true, 310, 1240, kJapanese)),
              "最低 310 m、最高 1,240 m");
    EXPECT_EQ(text(SpokenWords::playing(false)), "一時停止");
    EXPECT_EQ(text(SpokenWords::playing(true)), "再生");
}

TEST_F(JapaneseSpokenWords, ControlsHaveJapaneseNamesAndTheInstructionIsTheCaption) {
    const struct {
        QString words;
        const char* japanese;
    } cases[] = {
        {SpokenWords::mapName(), "地図"},
        {SpokenWords::profileName(), "断面図"},
        {SpokenWords::staffName(), "五線"},
        {SpokenWords::instrumentListName(), "楽器"},
        {SpokenWords::resizeButtonName(), "元のサイズ"},
        {SpokenWords::quitButtonName(), "終了"},
        {SpokenWords::instruction(),
         "左の地図で好きな地域を選び、左上から右下に向かってマウスをドラッグしてください。 "
         "起伏が多い地域を選ぶほど面白い音楽が生成されます。"},
    };
    // The instruction keeps the space between its two sentences, exactly as in the caption.
    for (const auto& c : cases)
        EXPECT_EQ(text(c.words), c.japanese);
}
