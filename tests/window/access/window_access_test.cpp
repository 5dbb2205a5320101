// What the screen reader finds in the real window and the focus events it
// is sent, read through Qt's accessibility interfaces as the platform's
// bridge reads them: roles, names and descriptions of the controls, the
// map's cells and regions, the staff's notes, and the focus that keys, the
// mouse and the buttons move. (Qt hands events on only while a screen
// reader listens, which it does not on the offscreen platform: the window's
// focus watcher shows them here.) The altitudes come from a small
// crafted terrain, and the expected figures are worked out here from it.
#include "window/access/window_access.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gridfile/grid_header.h"
#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/access/access_factory.h"
#include "window/access/announcer.h"
#include "window/shell/window_language.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/label.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"
#include "window/window_assembly.h"

namespace {

namespace fs = std::filesystem;

// The map at 96 dots per inch: 345 × 441 pixels, cell edges at these pixels.
constexpr int kMapColumns = 345;
constexpr int kMapRows = 441;
constexpr int kColumnEdges[] = {0, 115, 230, 345};
constexpr int kRowEdges[] = {0, 147, 294, 441};

// Altitude = column + row, rising to the south-east, with sea in the
// south-west corner of the grid.
bool isSea(double row, double column) { return column < 200 && row >= 1500; }
double craftedTerrain(double row, double column) {
    return isSea(row, column) ? -1 : std::floor(column) + std::floor(row);
}

// The grid cell a pixel shows of a view from `begin` to `end` spread over
// `dots` pixels: the begin rounded, plus the rounded product divided,
// truncated, by the pixels.
double gridAt(int pixel, double begin, double end, int dots) {
    return static_cast<double>(std::lround(begin) + std::lround(pixel * (end - begin)) / dots);
}

// What the whole view shows at a map pixel.
double wholeViewColumn(int p) { return gridAt(p, 0, 1360, kMapColumns); }
double wholeViewRow(int q) { return gridAt(q, 0, 1760, kMapRows); }

// The view a zoom into the south-east cell (digit 3) chooses: from the
// cell's top-left pixel to the end of the grid.
constexpr double kSouthEastColumn = 230 * 1360.0 / kMapColumns;
constexpr double kSouthEastRow = 294 * 1760.0 / kMapRows;

std::string name(QAccessibleInterface* object) {
    return object ? object->text(QAccessible::Name).toStdString() : "(none)";
}
std::string description(QAccessibleInterface* object) {
    return object ? object->text(QAccessible::Description).toStdString() : "(none)";
}

struct SeenEvent {
    QAccessible::Event type;
    QAccessible::Id id;
    std::string name;
};
std::vector<SeenEvent> seenEvents;

void seeFocus(QAccessibleInterface* object) {
    seenEvents.push_back(
        SeenEvent{QAccessible::Focus, QAccessible::uniqueId(object), name(object)});
}

class WindowAccessTest : public KeyboardWindowTest {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        accessibility::watchFocus(seeFocus);
        KeyboardWindowTest::SetUp();
        engine_double::setAltitudeRule(craftedTerrain);
        openWindow();
        seenEvents.clear();
    }
    void TearDown() override {
        KeyboardWindowTest::TearDown();
        accessibility::watchFocus(nullptr);
        seenEvents.clear();
        QLocale::setDefault(QLocale::system());
    }

    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* map() const { return of(window->Map); }
    QAccessibleInterface* staff() const { return of(window->Staff); }

    // The focus events since the last look, forgotten once read.
    static std::vector<SeenEvent> focusEvents() {
        std::vector<SeenEvent> focus;
        for (const SeenEvent& event : seenEvents)
            if (event.type == QAccessible::Focus)
                focus.push_back(event);
        seenEvents.clear();
        return focus;
    }

    // A key, and the one focus event it must cause, on a child of `parent`.
    QAccessibleInterface* pressForFocus(int key, QAccessibleInterface* parent,
                                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        seenEvents.clear();
        press(key, modifiers);
        const std::vector<SeenEvent> focus = focusEvents();
        EXPECT_EQ(focus.size(), 1u) << "focus events after key " << key;
        if (focus.empty())
            return nullptr;
        QAccessibleInterface* focused = QAccessible::accessibleInterface(focus.back().id);
        EXPECT_NE(focused, nullptr);
        if (!focused)
            return nullptr;
        EXPECT_EQ(focused->parent(), parent);
        EXPECT_GE(parent->indexOfChild(focused), 0);
        EXPECT_EQ(parent->focusChild(), focused);
        EXPECT_TRUE(focused->state().focused);
        return focused;
    }
};

// The figures of a cell of the whole view, from the terrain itself.
std::string expectedCellFigures(int column, int row) {
    double highest = -1, lowest = 1e9;
    int sea = 0, pixels = 0, highestP = 0, highestQ = 0;
    for (int p = kColumnEdges[column]; p < kColumnEdges[column + 1]; ++p)
        for (int q = kRowEdges[row]; q < kRowEdges[row + 1]; ++q) {
            ++pixels;
            const double a = craftedTerrain(wholeViewRow(q), wholeViewColumn(p));
            if (a < 0) {
                ++sea;
                continue;
            }
            if (a > highest) {
                highest = a;
                highestP = p;
                highestQ = q;
            }
            lowest = std::min(lowest, a);
        }
    // The terrain rises to the south-east: so does every cell.
    EXPECT_EQ(highestP, kColumnEdges[column + 1] - 1);
    EXPECT_EQ(highestQ, kRowEdges[row + 1] - 1);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return "highest " + english.toString(static_cast<qlonglong>(highest)).toStdString() +
           " m in the south-east, lowest " +
           english.toString(static_cast<qlonglong>(lowest)).toStdString() + " m, " +
           std::to_string(std::lround(100.0 * sea / pixels)) + "% sea";
}

}  // namespace

TEST_F(WindowAccessTest, EveryControlHasItsRoleAndName) {
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } controls[] = {
        {window->Map, QAccessible::Table, "Map"},
        {window->Cross, QAccessible::Chart, "Elevation profile"},
        {window->Staff, QAccessible::Table, "Staff"},
        {window->ToneList, QAccessible::List, "Instrument"},
        {window->Resize, QAccessible::Button, "Original size"},
        {window->Quit, QAccessible::Button, "Quit"},
    };
    for (const auto& control : controls) {
        QAccessibleInterface* object = of(control.widget);
        ASSERT_NE(object, nullptr) << control.name;
        EXPECT_EQ(object->role(), control.role) << control.name;
        EXPECT_EQ(name(object), control.name);
    }
    // The buttons keep their captions.
    EXPECT_EQ(window->Resize->text().toStdString(), "元のサイズ");
    EXPECT_EQ(window->Quit->text().toStdString(), "終了");
    EXPECT_EQ(of(window.get())->role(), QAccessible::Window);
    EXPECT_EQ(name(of(window.get())), "Orolune");
    EXPECT_EQ(description(of(window.get())),
              "Choose a region on the map to the left: drag the mouse across it from top left to "
              "bottom right. The more rugged the region, the more interesting the music.");
}

TEST_F(WindowAccessTest, TheAnnouncerIsAHiddenNotificationOutOfTheTabOrder) {
    const Announcer* announcer = nullptr;
    for (QObject* child : window->children())
        if (auto* found = qobject_cast<Announcer*>(child))
            announcer = found;
    ASSERT_NE(announcer, nullptr);
    EXPECT_FALSE(announcer->isVisible());
    EXPECT_EQ(announcer->size(), QSize(1, 1));
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(of(const_cast<Announcer*>(announcer))->role(), QAccessible::Notification);
}

TEST_F(WindowAccessTest, TheMapsNineCellsNameTheirPlaceAndFigures) {
    QAccessibleInterface* mapObject = map();
    ASSERT_EQ(mapObject->childCount(), 9);
    const char* places[] = {"north-west 7", "north 8",  "north-east 9",
                            "west 4",       "centre 5", "east 6",
                            "south-west 1", "south 2",  "south-east 3"};
    for (int i = 0; i < 9; ++i) {
        const int column = i % 3, row = i / 3;
        QAccessibleInterface* cell = mapObject->child(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), mapObject);
        EXPECT_EQ(mapObject->indexOfChild(cell), i);
        EXPECT_EQ(name(cell), std::string(places[i]) + ": " + expectedCellFigures(column, row));
        // Without a header, the cell's grid cells.
        const auto edge = [](double value) {
            return QLocale(QLocale::English, QLocale::UnitedStates)
                .toString(static_cast<qlonglong>(std::lround(value)))
                .toStdString();
        };
        EXPECT_EQ(description(cell), "columns " + edge(wholeViewColumn(kColumnEdges[column])) +
                                         " to " + edge(wholeViewColumn(kColumnEdges[column + 1])) +
                                         ", rows " + edge(wholeViewRow(kRowEdges[row])) + " to " +
                                         edge(wholeViewRow(kRowEdges[row + 1])));
        const QRect onMap(window->Map->mapToGlobal(QPoint(kColumnEdges[column], kRowEdges[row])),
                          QSize(kColumnEdges[column + 1] - kColumnEdges[column],
                                kRowEdges[row + 1] - kRowEdges[row]));
        EXPECT_EQ(cell->rect(), onMap) << places[i];
    }
    // Two cells worked out by hand: the north-west has no sea; the south-west
    // has 51 × 65 pixels of it among 115 × 147.
    EXPECT_EQ(name(mapObject->child(0)),
              "north-west 7: highest 1,031 m in the south-east, lowest 0 m, 0% sea");
    EXPECT_EQ(name(mapObject->child(6)),
              "south-west 1: highest 2,205 m in the south-east, lowest 1,173 m, 20% sea");
}

TEST_F(WindowAccessTest, ReadingTheMapAndStaffAsksTheEngineNothing) {
    forgetCalls();
    for (QAccessibleInterface* parent : {map(), staff(), of(window->Cross)}) {
        name(parent);
        description(parent);
        for (int i = 0; i < parent->childCount(); ++i) {
            name(parent->child(i));
            description(parent->child(i));
        }
    }
    EXPECT_TRUE(engineCalls().empty());
}

TEST_F(WindowAccessTest, EachArrowKeyFocusesTheCursorsCell) {
    tabToMap();
    ASSERT_EQ(map()->focusChild(), map()) << "the map itself has the focus first";
    const struct {
        Qt::Key key;
        const char* place;
    } steps[] = {
        {Qt::Key_Right, "east 6"},  {Qt::Key_Up, "north-east 9"},
        {Qt::Key_Left, "north 8"},  {Qt::Key_Left, "north-west 7"},
        {Qt::Key_Down, "west 4"},   {Qt::Key_Down, "south-west 1"},
        {Qt::Key_Right, "south 2"},
    };
    for (const auto& step : steps) {
        QAccessibleInterface* cell = pressForFocus(step.key, map());
        ASSERT_NE(cell, nullptr) << step.place;
        EXPECT_EQ(name(cell).rfind(std::string(step.place) + ": ", 0), 0u)
            << name(cell) << " after a step to " << step.place;
    }
}

TEST_F(WindowAccessTest, EveryChangeOfViewOnTheMapFocusesANewRegion) {
    tabToMap();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* where;
    } steps[] = {
        {Qt::Key_7, Qt::NoModifier, "Region columns 0 to 453, rows 0 to 587: "},
        {Qt::Key_5, Qt::NoModifier, "Region columns 151 to 302, rows 196 to 391: "},
        {Qt::Key_Right, Qt::ShiftModifier, "Region columns 201 to 353, rows 196 to 391: "},
        {Qt::Key_Backspace, Qt::NoModifier, "Region columns 151 to 302, rows 196 to 391: "},
        {Qt::Key_Return, Qt::NoModifier, "Region columns 201.5 to 251.9, rows 260.7 to 325.9: "},
        {Qt::Key_Home, Qt::NoModifier, "Region columns 0 to 1,360, rows 0 to 1,760: "},
    };
    std::vector<QAccessible::Id> regions;
    for (const auto& step : steps) {
        QAccessibleInterface* region = pressForFocus(step.key, map(), step.modifiers);
        ASSERT_NE(region, nullptr) << step.where;
        EXPECT_EQ(name(region).rfind(step.where, 0), 0u) << name(region);
        EXPECT_EQ(map()->childCount(), 10);
        EXPECT_EQ(map()->indexOfChild(region), 9);
        regions.push_back(QAccessible::uniqueId(region));
    }
    // Each region is a new object, and the one before it is gone.
    for (std::size_t i = 0; i + 1 < regions.size(); ++i) {
        EXPECT_NE(regions[i], regions[i + 1]);
        EXPECT_EQ(QAccessible::accessibleInterface(regions[i]), nullptr);
    }
    // The next arrow key goes back to the cells, from the centre.
    QAccessibleInterface* cell = pressForFocus(Qt::Key_Down, map());
    EXPECT_EQ(name(cell).rfind("south 2: ", 0), 0u) << name(cell);
}

TEST_F(WindowAccessTest, TheRegionSentenceGivesFiguresAndMelody) {
    tabToMap();
    QAccessibleInterface* region = pressForFocus(Qt::Key_3, map());
    ASSERT_NE(region, nullptr);
    // The whole map of the new view, from the terrain.
    double highest = -1, lowest = 1e9;
    int sea = 0;
    for (int p = 0; p < kMapColumns; ++p)
        for (int q = 0; q < kMapRows; ++q) {
            const double column = gridAt(p, kSouthEastColumn, 1360, kMapColumns);
            const double row = gridAt(q, kSouthEastRow, 1760, kMapRows);
            const double a = craftedTerrain(row, column);
            if (a < 0) {
                ++sea;
                continue;
            }
            highest = std::max(highest, a);
            lowest = std::min(lowest, a);
        }
    ASSERT_EQ(sea, 0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    std::string melody;
    for (const int16_t degree : window->noteDegree) {
        const char* names[] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6"};
        ASSERT_TRUE(degree >= 0 && degree <= 8);
        melody += (melody.empty() ? "" : " ") + std::string(names[degree]);
    }
    EXPECT_EQ(name(region), "Region columns 907 to 1,360, rows 1,173 to 1,760: highest " +
                                english.toString(static_cast<qlonglong>(highest)).toStdString() +
                                " m in the south-east, lowest " +
                                english.toString(static_cast<qlonglong>(lowest)).toStdString() +
                                " m, 0% sea; melody " + melody);
    // The map's own description is the region's sentence too.
    EXPECT_EQ(description(map()), name(region));
}

TEST_F(WindowAccessTest, AMouseDragOnTheMapFocusesTheRegionToo) {
    tabToMap();
    seenEvents.clear();
    mouseDragOverCell(9);
    std::vector<SeenEvent> focus = focusEvents();
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().name.rfind("Region columns 907 to 1,360, rows 0 to 587: ", 0), 0u)
        << focus.back().name;
    EXPECT_EQ(map()->indexOfChild(QAccessible::accessibleInterface(focus.back().id)), 9);
}

TEST_F(WindowAccessTest, TheResizeButtonAnnouncesTheRegionAndKeepsTheFocus) {
    tabToMap();
    press(Qt::Key_1);
    window->Resize->setFocus();
    seenEvents.clear();
    clickResize();
    EXPECT_EQ(QApplication::focusWidget(), window->Resize);
    const Announcer* announcer = nullptr;
    for (QObject* child : window->children())
        if (auto* found = qobject_cast<Announcer*>(child))
            announcer = found;
    ASSERT_NE(announcer, nullptr);
    const std::string expected = "Region columns 0 to 1,360, rows 0 to 1,760: ";
    EXPECT_EQ(announcer->text().toStdString().rfind(expected, 0), 0u)
        << announcer->text().toStdString();
    EXPECT_TRUE(announcer->isVisible());
    EXPECT_TRUE(focusEvents().empty()) << "the focus stays on the button";
    // The stale region is gone from the map.
    EXPECT_EQ(map()->childCount(), 9);
}

TEST_F(WindowAccessTest, StaffNotesAreFocusedByTheirCursor) {
    tabToStaff();
    ASSERT_EQ(staff()->childCount(), 16);
    // The start-up scale, C5 to C6 twice, was made from no altitudes.
    const struct {
        Qt::Key key;
        const char* note;
    } steps[] = {
        {Qt::Key_Right, "2/16 re (D5)"}, {Qt::Key_Right, "3/16 mi (E5)"},
        {Qt::Key_End, "16/16 do (C6)"},  {Qt::Key_Left, "15/16 ti (B5)"},
        {Qt::Key_Home, "1/16 do (C5)"},
    };
    for (const auto& step : steps) {
        QAccessibleInterface* note = pressForFocus(step.key, staff());
        EXPECT_EQ(name(note), step.note);
    }
}

TEST_F(WindowAccessTest, StaffNotesOfARegionGiveTheirAltitudes) {
    tabToMap();
    press(Qt::Key_3);  // a region without sea
    tabToStaff();
    QAccessibleInterface* note = pressForFocus(Qt::Key_Right, staff());
    // Note 2 takes sample 22 of 346 (2 × 345 / 16, halves to even); the
    // diagonal spreads the region's rows over the map's width.
    const double column = gridAt(22, kSouthEastColumn, 1360, kMapColumns);
    const double row = gridAt(22, kSouthEastRow, 1760, kMapColumns);
    const std::string altitude = QLocale(QLocale::English, QLocale::UnitedStates)
                                     .toString(static_cast<qlonglong>(craftedTerrain(row, column)))
                                     .toStdString();
    const char* syllables[] = {"do", "re", "mi", "fa", "sol", "la", "ti", "do", "re"};
    const char* pitches[] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6"};
    const int degree = window->noteDegree[1];
    ASSERT_TRUE(degree >= 0 && degree <= 8);
    EXPECT_EQ(name(note), "2/16 " + std::string(syllables[degree]) + " (" + pitches[degree] + ") " +
                              altitude + " m");
}

TEST_F(WindowAccessTest, SeaNotesAreSaidAsSea) {
    tabToMap();
    // The south-west of the south-west: columns 0 to 151, rows 1,564 to
    // 1,760, all sea.
    press(Qt::Key_1);
    press(Qt::Key_1);
    EXPECT_EQ(name(map()->child(0)), "north-west 7: all sea");
    EXPECT_EQ(description(of(window->Cross)), "all sea");
    tabToStaff();
    press(Qt::Key_End);
    QAccessibleInterface* last = staff()->focusChild();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(window->noteDegree[15], -1);
    EXPECT_EQ(name(last), "16/16 sea (C9)");
    EXPECT_EQ(description(staff()),
              "sea sea sea sea sea sea sea sea sea sea sea sea sea sea sea sea");
}

TEST_F(WindowAccessTest, SpaceAnnouncesPauseAndPlay) {
    tabToStaff();
    const Announcer& announcer = window->parts.access->announcer();
    press(Qt::Key_Space);
    EXPECT_EQ(announcer.text().toStdString(), "paused");
    EXPECT_TRUE(announcer.isVisible());
    press(Qt::Key_Space);
    EXPECT_EQ(announcer.text().toStdString(), "playing");
    EXPECT_EQ(QApplication::focusWidget(), window->Staff);
}

TEST_F(WindowAccessTest, TheProfileDescribesItsRange) {
    QAccessibleInterface* profile = of(window->Cross);
    EXPECT_EQ(description(profile), "no region chosen");
    tabToMap();
    press(Qt::Key_3);
    // The lowest and highest of the 346 samples along the diagonal.
    double lowest = 1e9, highest = -1;
    for (int i = 0; i <= kMapColumns; ++i) {
        const double a = craftedTerrain(gridAt(i, kSouthEastRow, 1760, kMapColumns),
                                        gridAt(i, kSouthEastColumn, 1360, kMapColumns));
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(description(profile),
              "lowest " + english.toString(static_cast<qlonglong>(lowest)).toStdString() +
                  " m, highest " + english.toString(static_cast<qlonglong>(highest)).toStdString() +
                  " m");
    clickResize();
    EXPECT_EQ(description(profile), "no region chosen");
}

// With the grid's header, places are told in longitude and latitude.
class WindowAccessOnEarthTest : public WindowAccessTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orolune-access-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(folder);
        previousFolder = fs::current_path();
        fs::current_path(folder);
        std::ofstream(folder / "out.hdr") << orolune::grid::headerText({130, 30, 143.6, 47.6});
        WindowAccessTest::SetUp();
    }
    void TearDown() override {
        WindowAccessTest::TearDown();
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }
    fs::path folder, previousFolder;
};

TEST_F(WindowAccessOnEarthTest, CellsAndRegionsAreToldInLongitudeAndLatitude) {
    // Cell 7 covers columns 0 to 453 and rows 0 to 586 of 1360 × 1760.
    EXPECT_EQ(description(map()->child(0)), "130.00° E to 134.53° E, 41.74° N to 47.60° N");
    tabToMap();
    QAccessibleInterface* region = pressForFocus(Qt::Key_Home, map());
    EXPECT_EQ(name(region).rfind("Region 130.0° E to 143.6° E, 30.0° N to 47.6° N: ", 0), 0u)
        << name(region);
}

TEST_F(WindowAccessTest, UnderAJapaneseTranslationTheNamesAreJapanese) {
    const std::unique_ptr<QTranslator> japanese =
        windowTranslatorFor(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_TRUE(japanese);
    // Installed once the window exists: the window names its controls anew
    // when the language change reaches it.
    QCoreApplication::installTranslator(japanese.get());
    QCoreApplication::sendPostedEvents();
    const struct {
        QWidget* widget;
        const char* name;
    } controls[] = {
        {window->Map, "地図"},      {window->Cross, "断面図"},      {window->Staff, "五線"},
        {window->ToneList, "楽器"}, {window->Resize, "元のサイズ"}, {window->Quit, "終了"},
    };
    for (const auto& control : controls)
        EXPECT_EQ(name(of(control.widget)), control.name);
    EXPECT_EQ(description(of(window.get())), window->Msg->text().toStdString());
    EXPECT_EQ(name(map()->child(0)), "北西 7：最高 1,031 m（南東）、最低 0 m、海 0%");
    EXPECT_EQ(description(of(window->Cross)), "地域が選ばれていません");
    QCoreApplication::removeTranslator(japanese.get());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(name(of(window->Resize)), "Original size");
}

TEST_F(WindowAccessTest, AnAnnouncementDrawsNothing) {
    window->Resize->setFocus();
    const QImage before = window->grab().toImage();
    press(Qt::Key_Space);  // 元のサイズ on the whole map: nothing else changes
    ASSERT_TRUE(window->parts.access->announcer().isVisible());
    EXPECT_TRUE(window->grab().toImage() == before);
}
