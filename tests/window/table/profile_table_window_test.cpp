// The profile table on the real window: its cells against the melody core
// for a crafted terrain and header, following every new selection, and
// copied as tab-separated text.
#include "window/table/profile_table_window.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>

#include "common/melody.h"
#include "gridfile/grid_header.h"
#include "melody/altitude_result.h"
#include "melody/note_name.h"
#include "melody/profile.h"
#include "tests/window/table/table_window_fixture.h"
#include "window/table/companion_windows.h"

namespace {

using orolune::melody::View;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The spherical law of cosines on the mean radius, apart from the code's
// own formula.
double kmBetween(double lon1, double lat1, double lon2, double lat2) {
    const double cosine =
        std::sin(radians(lat1)) * std::sin(radians(lat2)) +
        std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::cos(radians(lon2 - lon1));
    return 6371.0088 * std::acos(std::clamp(cosine, -1.0, 1.0));
}

double number(const QString& text) {
    bool ok = false;
    const double value = QLocale(QLocale::English).toDouble(text, &ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

// The table shows what the melody core makes of the window's view: the
// altitude sampled for each note, its degree and note name, and where the
// sample lies on the crafted box.
void expectTableShows(const QTableWidget& table, const View& view, double xDotWidth) {
    const orolune::melody::Melody made =
        orolune::melody::melodyFor(view, xDotWidth, craftedTerrain);
    ASSERT_EQ(table.rowCount(), 16);
    ASSERT_EQ(table.columnCount(), 7);
    const auto cell = [&](int row, int column) { return table.item(row, column)->text(); };
    // The cell a sample reads, by the window's rule: the sample's share of
    // the view, rounded halves to even, divided and truncated, from the
    // rounded beginning; it stands at the cell's centre.
    const auto cellOf = [&](double sample, double begin, double end) {
        return std::trunc(std::nearbyint(sample * (end - begin)) / std::nearbyint(xDotWidth)) +
               std::nearbyint(begin);
    };
    const auto place = [&](double sample) {
        const double column = cellOf(sample, view.xBegin, view.xEnd) + 0.5;
        const double row = cellOf(sample, view.yBegin, view.yEnd) + 0.5;
        return std::pair{kCraftedBox.west + column / 1360 * (kCraftedBox.east - kCraftedBox.west),
                         kCraftedBox.north - row / 1760 * (kCraftedBox.north - kCraftedBox.south)};
    };
    const auto [startLon, startLat] = place(0);
    for (int k = 0; k < 16; ++k) {
        const std::size_t s = orolune::melody::noteSample(k, xDotWidth);
        const double altitude = made.profile.samples[s];
        const int degree = made.degrees[static_cast<std::size_t>(k)];
        EXPECT_EQ(cell(k, 0), QString::number(k + 1));
        if (orolune::melody::isValidAltitude(altitude)) {
            EXPECT_EQ(cell(k, 1), QLocale(QLocale::English).toString(altitude, 'f', 0) + " m");
        } else {
            EXPECT_EQ(cell(k, 1), QStringLiteral("sea")) << "note " << k;
        }
        EXPECT_EQ(cell(k, 2), QString::number(degree));
        EXPECT_EQ(cell(k, 3), QString::fromStdString(orolune::melody::noteName(
                                  orolune::melody::noteOfDegree(degree))));
        const auto [lon, lat] = place(static_cast<double>(s));
        EXPECT_NEAR(number(cell(k, 4)), lon, 0.6e-5) << "note " << k;
        EXPECT_NEAR(number(cell(k, 5)), lat, 0.6e-5) << "note " << k;
        EXPECT_NEAR(number(cell(k, 6)), kmBetween(startLon, startLat, lon, lat), 0.006)
            << "note " << k;
    }
}

TEST_F(TableWindowTest, CellsAgreeWithTheMelodyCore) {
    focusMap();
    press(Qt::Key_5);
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->isVisible());
    expectTableShows(table()->table(), window->currentView(), window->xDotWidth);
    // The whole grid's south-west cell reaches the crafted sea.
    focusMap();
    press(Qt::Key_0);
    press(Qt::Key_1);
    expectTableShows(table()->table(), window->currentView(), window->xDotWidth);
    bool seaShown = false;
    for (int k = 0; k < 16; ++k)
        seaShown |= table()->table().item(k, 1)->text() == QStringLiteral("sea");
    EXPECT_TRUE(seaShown);
}

TEST_F(TableWindowTest, FollowsEveryNewSelection) {
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(table(), nullptr);
    // Before any selection, the start-up scale, which has no samples.
    EXPECT_EQ(table()->table().item(0, 1)->text(), QStringLiteral("start-up scale"));
    EXPECT_EQ(table()->table().item(2, 3)->text(), QStringLiteral("E5"));

    focusMap();
    press(Qt::Key_7);
    const View afterZoom = window->currentView();
    expectTableShows(table()->table(), afterZoom, window->xDotWidth);

    mouseDrag(QPoint(40, 60), QPoint(300, 200));
    const View afterDrag = window->currentView();
    ASSERT_NE(afterDrag.xBegin, afterZoom.xBegin);
    expectTableShows(table()->table(), afterDrag, window->xDotWidth);

    focusMap();
    press(Qt::Key_Right, Qt::ShiftModifier);
    expectTableShows(table()->table(), window->currentView(), window->xDotWidth);

    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    expectTableShows(table()->table(), afterZoom, window->xDotWidth);

    // The whole map again: the melody, and with it the table, stays.
    press(Qt::Key_0);
    expectTableShows(table()->table(), afterZoom, window->xDotWidth);
}

TEST_F(TableWindowTest, CtrlCCopiesTheWholeTableTabSeparated) {
    focusMap();
    press(Qt::Key_9);
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(table(), nullptr);
    auto& shown = const_cast<QTableWidget&>(table()->table());
    table()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table()));
    shown.setFocus();
    shown.setCurrentCell(3, 2);
    QApplication::clipboard()->clear();
    QTest::keyClick(&shown, Qt::Key_C, Qt::ControlModifier);

    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 18) << "a header, sixteen rows and the last line's end";
    EXPECT_EQ(lines[17], QString());
    EXPECT_EQ(
        lines[0],
        QStringLiteral("No.\tAltitude\tDegree\tNote\tLongitude (°)\tLatitude (°)\tDistance (km)"));
    for (int r = 0; r < 16; ++r) {
        QStringList cells;
        for (int c = 0; c < shown.columnCount(); ++c)
            cells << shown.item(r, c)->text();
        EXPECT_EQ(lines[r + 1], cells.join('\t')) << "row " << r;
    }
}

}  // namespace

namespace {

// The box comes from the header beside the grid in the window's folder:
// with one, the table places the samples inside it;
// without one, it has no longitude, latitude or distance.
TEST_F(TableWindowTest, TheBoxComesFromTheGridsHeader) {
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path() / ("orolune_table_" + std::to_string(::getpid()));
    struct Case {
        bool withHeader;
        int columns;
    };
    for (const Case c : {Case{true, 7}, Case{false, 4}}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.withHeader) {
            std::ofstream header(folder / "out.hdr");
            header << orolune::grid::headerText(kCraftedBox);
        }
        fs::current_path(folder);
        window = std::make_unique<OroluneWindow>();
        window->load();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        focusMap();
        press(Qt::Key_3);
        press(Qt::Key_T, Qt::ControlModifier);
        fs::current_path(home);
        ASSERT_NE(table(), nullptr);
        const QTableWidget& shown = table()->table();
        EXPECT_EQ(shown.columnCount(), c.columns) << c.withHeader;
        if (c.withHeader) {
            for (int r = 0; r < 16; ++r) {
                const double lon = QLocale(QLocale::English).toDouble(shown.item(r, 4)->text());
                const double lat = QLocale(QLocale::English).toDouble(shown.item(r, 5)->text());
                EXPECT_GT(lon, kCraftedBox.west + kCraftedBox.width() * 2 / 3 - 0.01) << r;
                EXPECT_LT(lon, kCraftedBox.east) << r;
                EXPECT_GT(lat, kCraftedBox.south) << r;
                EXPECT_LT(lat, kCraftedBox.south + kCraftedBox.height() / 3 + 0.01) << r;
            }
        }
        window.reset();
    }
    fs::remove_all(folder);
}

}  // namespace
