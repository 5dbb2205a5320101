// Routes in the real window with the engine double: opening a route file by
// Ctrl+O and by a drop on the map, drawing one with Shift held, leaving it,
// the reset and the history of views, the export's name for it, and the
// refusals that leave the window playing what it played. Files are read by a
// recording double in place of the route module.
#include <QAccessibleInterface>
#include <QApplication>
#include <QLocale>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "common/text.h"
#include "gridfile/grid_header.h"
#include "melody/altitude_result.h"
#include "melody/route.h"
#include "tests/doubles/recording_route_reader.h"
#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/access/map_access.h"
#include "window/access/window_access.h"
#include "window/export/melody_export.h"
#include "window/routes/map_routes.h"
#include "window/table/companion_windows.h"
#include "window/table/profile_table_window.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/polyline_shape.h"
#include "window/toolkit/twips.h"

namespace {

namespace fs = std::filesystem;
using orolune::melody::LonLat;
using orolune::melody::RoutePoints;
using orolune::melody::View;

// 0.01° a column and a row: column = (lon - 130) × 100, row = (47.6 - lat) × 100.
constexpr orolune::melody::LonLatBox kGrid{130, 30, 143.6, 47.6};

// Cells (100, 160), (200, 210), (250, 360): a box 150 columns wide and 200
// rows high, which the grid's proportions (1360 : 1760) widen to 154.545...
// columns around its centre column 175.
const RoutePoints kRoute = {{131, 46}, {132, 45.5}, {132.5, 44}};
constexpr double kWidenedLeft = 175 - 200.0 * 1360 / 1760 / 2;
constexpr double kWidenedRight = 175 + 200.0 * 1360 / 1760 / 2;
const char* const kRoutePath = "/routes/ridge.gpx";

class RouteWindowTest : public KeyboardWindowTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orolune-route-window-test-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        previousFolder = fs::current_path();
        fs::current_path(folder);  // the window reads the grid's header here
        std::ofstream(folder / "out.hdr") << orolune::grid::headerText(kGrid);
        // The open dialog answers with the path the test chose.
        choices.route = [this](QWidget&) { return QString::fromStdString(pathToOpen); };
        KeyboardWindowTest::SetUp();
    }
    void TearDown() override {
        KeyboardWindowTest::TearDown();
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    // Called after every openWindow: the double reads (the ridge unless told
    // otherwise), refusals are kept.
    void useDoubles() {
        auto recording = std::make_unique<orolune::testing::RecordingRouteReader>();
        recording->answer(orolune::route::RouteFile{kRoute, "ridge.gpx"});
        reader = recording.get();
        window->parts.routes->setReader(std::move(recording));
        window->parts.routes->reportRefusal = [this](const QString& message) {
            refusals.push_back(message);
        };
    }

    void openByKeys(const std::string& path) {
        pathToOpen = path;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    }

    // A drag between two twip positions, straight to the map box's handlers.
    void dragTwips(float x1, float y1, float x2, float y2, int shift = 0) {
        toolkit::PictureBox* map = window->Map;
        map->onPress(Qt::LeftButton, shift, x1, y1);
        map->onMove(Qt::LeftButton, shift, x2, y2);
        map->onRelease(Qt::LeftButton, shift, x2, y2);
    }

    // A drag with Shift held at the press, through the window, over map
    // pixels.
    void shiftDrag(const std::vector<QPoint>& through) {
        QWindow* frame = window->windowHandle();
        const auto inFrame = [&](QPoint p) { return window->Map->mapTo(window.get(), p); };
        QTest::mousePress(frame, Qt::LeftButton, Qt::ShiftModifier, inFrame(through.front()));
        for (std::size_t i = 1; i < through.size(); ++i)
            QTest::mouseMove(frame, inFrame(through[i]));
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::ShiftModifier, inFrame(through.back()));
    }

    // The route's melody as the melody core makes it from the same points.
    orolune::melody::RouteProfile routeProfile(const RoutePoints& points) const {
        auto sampled =
            orolune::melody::sampleRoute(points, kGrid, window->xDotWidth, variedTerrain);
        EXPECT_TRUE(sampled) << sampled.reason();
        return *sampled;
    }
    orolune::melody::Degrees routeMelody(const RoutePoints& points) const {
        return orolune::melody::melodyDegrees(routeProfile(points).profile, window->xDotWidth);
    }

    // A map pixel within one of (x, y) where the map shows black over a
    // picture that is not black there: a line laid over the picture.
    bool lineShownNear(double x, double y) const {
        const QImage shown = window->Map->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& picture = window->Map->picture();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = static_cast<int>(std::floor(x)) + dx;
                const int py = static_cast<int>(std::floor(y)) + dy;
                if (!shown.rect().contains(px, py))
                    continue;
                if (shown.pixel(px, py) == kBlack && picture.pixel(px, py) != kBlack)
                    return true;
            }
        return false;
    }

    static constexpr QRgb kBlack = 0xFF000000;
    std::vector<std::string> askedPaths() const {
        std::vector<std::string> paths;
        for (const auto& asked : reader->asked)
            paths.push_back(asked.path);
        return paths;
    }

    orolune::testing::RecordingRouteReader* reader = nullptr;  // owned by the window
    std::vector<QString> refusals;
    std::string pathToOpen;
    fs::path folder, previousFolder;
};

std::size_t countCalls(const std::vector<engine_double::Call>& calls, const std::string& name) {
    std::size_t n = 0;
    for (const auto& call : calls)
        n += call.name == name ? 1 : 0;
    return n;
}

// The view of an opened route is the one a drag over its widened box on the
// whole grid's map chooses, with that drag's map; the profile, melody and
// staff are the route's, and the engine is asked for the route's samples,
// the drag's map and the route's notes, in that order.
TEST_F(RouteWindowTest, CtrlOOpensARouteAsADragOverItsBoxWould) {
    const float tppx = toolkit::TPPX(), tppy = toolkit::TPPY();
    const double xDot = window->xDotWidth, yDot = window->yDotWidth;
    dragTwips(static_cast<float>(kWidenedLeft / 1360 * xDot * tppx),
              static_cast<float>(160.0 / 1760 * yDot * tppy),
              static_cast<float>(kWidenedRight / 1360 * xDot * tppx),
              static_cast<float>(360.0 / 1760 * yDot * tppy));
    const WindowState dragged = state();
    const std::vector<engine_double::Call> dragCalls = engineCalls();

    openWindow();
    useDoubles();
    openByKeys(kRoutePath);
    ASSERT_TRUE(refusals.empty()) << refusals.front().toStdString();
    ASSERT_EQ(askedPaths(), std::vector<std::string>{kRoutePath});

    const WindowState opened = state();
    EXPECT_DOUBLE_EQ(opened.view.xBegin, dragged.view.xBegin);
    EXPECT_DOUBLE_EQ(opened.view.yBegin, dragged.view.yBegin);
    EXPECT_DOUBLE_EQ(opened.view.xEnd, dragged.view.xEnd);
    EXPECT_DOUBLE_EQ(opened.view.yEnd, dragged.view.yEnd);
    EXPECT_NEAR(opened.view.xEnd, kWidenedRight, 1e-3);  // twips are floats
    EXPECT_NEAR(opened.view.yEnd, 360, 1e-3);
    EXPECT_TRUE(opened.map == dragged.map) << "the map of the route's view";

    const orolune::melody::RouteProfile profile = routeProfile(kRoute);
    EXPECT_EQ(opened.notes, routeMelody(kRoute));
    EXPECT_NE(opened.notes, dragged.notes) << "the route's melody, not the diagonal's";
    for (std::size_t i = 0; i < profile.profile.samples.size(); ++i)
        ASSERT_EQ(window->altProfile[i], profile.profile.samples[i]) << "profile sample " << i;
    EXPECT_FALSE(opened.diagonalShown);
    EXPECT_TRUE(window->RouteLine->shown());

    // Calls: the route's samples, the drag's map, the route's notes.
    const std::vector<engine_double::Call> calls = engineCalls();
    const std::size_t samples = profile.profile.samples.size();
    const std::size_t mapCalls = dragCalls.size() - samples - 1;  // less profile and notes
    ASSERT_EQ(calls.size(), samples + mapCalls + 1);
    for (std::size_t i = 0; i < samples; ++i)
        ASSERT_EQ(calls[i].name, "PointGetAltitude") << i;
    expectSameCalls(
        std::vector<engine_double::Call>(calls.begin() + samples,
                                         calls.begin() + samples + mapCalls),
        std::vector<engine_double::Call>(dragCalls.begin(), dragCalls.begin() + mapCalls));
    ASSERT_EQ(calls.back().name, "SetNotes");
    for (int k = 0; k < orolune::melody::kNoteCount; ++k)
        EXPECT_EQ(calls.back().arguments[k], opened.notes[k]) << "note " << k;

    // The staff shows the route's melody: as drawn for those degrees.
    window->noteDegree = opened.notes;
    window->DrawStaff();
    EXPECT_TRUE(window->Staff->picture() == opened.staff);
}

// The route is a line over the map through its points, never drawn into the
// map's picture.
TEST_F(RouteWindowTest, TheRouteIsALineOverTheMap) {
    useDoubles();
    openByKeys(kRoutePath);
    ASSERT_TRUE(refusals.empty());
    const View view = window->currentView();
    const auto pixelX = [&](double column) {
        return (column - view.xBegin) * window->xDotWidth / (view.xEnd - view.xBegin);
    };
    const auto pixelY = [&](double row) {
        return (row - view.yBegin) * window->yDotWidth / (view.yEnd - view.yBegin);
    };
    EXPECT_TRUE(lineShownNear(pixelX(200), pixelY(210))) << "the bend";
    EXPECT_TRUE(lineShownNear(pixelX(150), pixelY(185))) << "halfway along the first leg";
    // The picture is the map as a drag over the same view paints it.
    const QImage withRoute = window->Map->picture().copy();
    window->DrawMap();
    EXPECT_TRUE(window->Map->picture() == withRoute);
}

// A file dropped on the map is opened as by Ctrl+O.
TEST_F(RouteWindowTest, ADroppedFileIsOpened) {
    useDoubles();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/dropped/ridge.gpx"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->Map, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->Map, &drop);
    EXPECT_EQ(askedPaths(), std::vector<std::string>{"/dropped/ridge.gpx"});
    EXPECT_EQ(window->noteDegree, routeMelody(kRoute));
    EXPECT_NEAR(window->xEnd, kWidenedRight, 1e-3);
}

// With Shift held at the press, a drag draws a route through the pointer's
// positions in the view on the screen: no zoom, no map painted, the engine
// asked only for the route's samples and its notes.
TEST_F(RouteWindowTest, AShiftDragDrawsARouteThroughThePointersPositions) {
    useDoubles();
    mouseDragOverCell(5);  // a view of its own
    const WindowState before = state();
    forgetCalls();
    const std::vector<QPoint> through = {{40, 50}, {120, 90}, {200, 300}, {260, 310}};
    shiftDrag(through);

    const WindowState after = state();
    EXPECT_DOUBLE_EQ(after.view.xBegin, before.view.xBegin);
    EXPECT_DOUBLE_EQ(after.view.yEnd, before.view.yEnd);
    EXPECT_TRUE(after.map == before.map);
    EXPECT_FALSE(after.diagonalShown);
    EXPECT_TRUE(window->RouteLine->shown());

    // The positions on Earth as the test works them out: pixel p shows
    // column xBegin + p × width / xDotWidth.
    RoutePoints points;
    for (const QPoint& p : through) {
        const double column = before.view.xBegin +
                              p.x() * (before.view.xEnd - before.view.xBegin) / window->xDotWidth;
        const double row = before.view.yBegin +
                           p.y() * (before.view.yEnd - before.view.yBegin) / window->yDotWidth;
        points.push_back({kGrid.west + column / 100, kGrid.north - row / 100});
    }
    EXPECT_EQ(after.notes, routeMelody(points));
    const std::vector<engine_double::Call> calls = engineCalls();
    EXPECT_EQ(calls.size(), routeProfile(points).profile.samples.size() + 1);
    EXPECT_EQ(countCalls(calls, "SetNotes"), 1u);
    EXPECT_EQ(calls.back().name, "SetNotes");
    EXPECT_TRUE(lineShownNear(120, 90)) << "the line through the pointer's positions";
    EXPECT_NE(window->parts.exporter->recording().regionText.find("route drawn on the map"),
              std::string::npos);
}

// Shift with a click and no movement changes nothing and asks nothing of the
// engine, on the start-up screen, after a drag and with a route shown.
TEST_F(RouteWindowTest, AShiftClickDoesNothing) {
    useDoubles();
    const std::vector<std::function<void()>> before = {
        [] {},
        [this] { mouseDragOverCell(3); },
        [this] { openByKeys(kRoutePath); },
    };
    for (std::size_t c = 0; c < before.size(); ++c) {
        openWindow();
        useDoubles();
        before[c]();
        const WindowState was = state();
        const bool routeShown = window->RouteLine->shown();
        forgetCalls();
        shiftDrag({{100, 100}});
        expectSameState(state(), was);
        EXPECT_EQ(window->RouteLine->shown(), routeShown) << "case " << c;
        EXPECT_TRUE(engineCalls().empty()) << "case " << c;
    }
}

// A plain drag, a zoom by key and a pan leave the route: the new view's
// diagonal shows and plays.
TEST_F(RouteWindowTest, ANewViewLeavesTheRoute) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"drag", [this] { mouseDrag(QPoint(20, 30), QPoint(200, 250)); }},
        {"digit",
         [this] {
             tabToMap();
             press(Qt::Key_5);
         }},
        {"pan",
         [this] {
             tabToMap();
             press(Qt::Key_Right, Qt::ShiftModifier);
         }},
    };
    for (const Case& c : cases) {
        openWindow();
        useDoubles();
        openByKeys(kRoutePath);
        ASSERT_TRUE(window->RouteLine->shown()) << c.name;
        const View routeView = window->currentView();
        c.act();
        const View now = window->currentView();
        EXPECT_FALSE(now.xBegin == routeView.xBegin && now.xEnd == routeView.xEnd) << c.name;
        EXPECT_FALSE(window->RouteLine->shown()) << c.name;
        EXPECT_TRUE(window->CrossLine->shown()) << c.name;
        EXPECT_EQ(window->profileRoute, nullptr) << c.name;
        EXPECT_EQ(window->noteDegree,
                  orolune::melody::melodyFor(now, window->xDotWidth, variedTerrain).degrees)
            << c.name;
    }
}

// 元のサイズ keeps the route's melody, as it keeps a selection's, and the
// export still saves and names it.
TEST_F(RouteWindowTest, TheResetKeepsTheRoutesMelody) {
    useDoubles();
    openByKeys(kRoutePath);
    const orolune::melody::Degrees melody = window->noteDegree;
    clickResize();
    EXPECT_EQ(window->noteDegree, melody);
    EXPECT_FALSE(window->RouteLine->shown());
    EXPECT_DOUBLE_EQ(window->xEnd, window->xDataWidth);

    const orolune::melody::Recording saved = window->parts.exporter->recording();
    for (int k = 0; k < orolune::melody::kNoteCount; ++k)
        EXPECT_EQ(saved.degrees[k], melody[k]) << k;
    const double km = orolune::melody::routeLengthKm(kRoute);
    EXPECT_EQ(saved.regionText,
              "Orolune: route ridge.gpx, " + orolune::text::significant(km, 4) + " km");
    EXPECT_EQ(window->parts.exporter->defaultPath(ExportKind::Midi).section('/', -1),
              QStringLiteral("orolune_route_ridge.mid"));
}

// A route is told as a region is: after Ctrl+O on the map its sentence
// names its file, its length and where along it its highest and lowest
// samples lie, and its melody, and stands for it as the map's focused
// child; a route drawn on the map is told the same way. The open profile
// table shows each route's own samples, and a plain drag the diagonal's.
TEST_F(RouteWindowTest, ARouteIsToldLikeARegionAndTheTableShowsItsSamples) {
    useDoubles();
    window->parts.companions->openProfileTable();
    const ProfileTableWindow& table = *window->parts.companions->profileTable();
    const QLocale locale;
    const auto km = [&](double value) { return locale.toString(value, 'f', 1).toStdString(); };
    const auto metres = [&](double value) {
        return locale.toString(static_cast<qlonglong>(std::llround(value))).toStdString();
    };
    // Worked out from the route's profile: the first highest and lowest
    // sample, and the melody's note names.
    const auto expectToldAndTabled = [&](const orolune::melody::RouteProfile& route,
                                         const std::string& title) {
        std::size_t highest = 0, lowest = 0;
        const std::vector<double>& samples = route.profile.samples;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            ASSERT_TRUE(orolune::melody::isValidAltitude(samples[i])) << "all land here: " << i;
            highest = samples[i] > samples[highest] ? i : highest;
            lowest = samples[i] < samples[lowest] ? i : lowest;
        }
        std::string melody;
        for (const int16_t degree : window->noteDegree) {
            const char* names[] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6"};
            ASSERT_TRUE(degree >= 0 && degree <= 8);
            melody += (melody.empty() ? "" : " ") + std::string(names[degree]);
        }
        EXPECT_EQ(window->parts.access->map().regionSentence().toStdString(),
                  title + ", " + km(route.lengthKm) + " km: highest " + metres(samples[highest]) +
                      " m at " + km(route.along[highest].km) + " km, lowest " +
                      metres(samples[lowest]) + " m at " + km(route.along[lowest].km) +
                      " km; melody " + melody);

        const ProfileTableText& shown = table.text();
        ASSERT_EQ(shown.cells.size(), 16u);
        for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
            const std::size_t i = orolune::melody::noteSample(k, window->xDotWidth);
            const QStringList& row = shown.cells[static_cast<std::size_t>(k)];
            ASSERT_EQ(row.size(), 7) << "with places on Earth";
            EXPECT_EQ(row[1].toStdString(), metres(samples[i]) + " m") << k;
            EXPECT_EQ(row[6], locale.toString(route.along[i].km, 'f', 2)) << k;
        }
    };

    tabToMap();
    openByKeys(kRoutePath);
    ASSERT_TRUE(refusals.empty());
    expectToldAndTabled(routeProfile(kRoute), "Route ridge.gpx");
    QAccessibleInterface* told = window->parts.access->map().focusedChild();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Name), window->parts.access->map().regionSentence());

    const View view = window->currentView();
    const std::vector<QPoint> through = {{40, 50}, {200, 300}};
    shiftDrag(through);
    RoutePoints drawn;
    for (const QPoint& p : through)
        drawn.push_back(
            {kGrid.west +
                 (view.xBegin + p.x() * (view.xEnd - view.xBegin) / window->xDotWidth) / 100,
             kGrid.north -
                 (view.yBegin + p.y() * (view.yEnd - view.yBegin) / window->yDotWidth) / 100});
    expectToldAndTabled(routeProfile(drawn), "Drawn route");

    mouseDrag(QPoint(20, 30), QPoint(200, 250));
    EXPECT_EQ(window->parts.access->map().regionSentence().toStdString().rfind("Region ", 0), 0u);
    EXPECT_EQ(table.text().cells[0][6], QStringLiteral("0.00")) << "the diagonal's start again";
}

// Opening a route is a change of view: Backspace goes back to the view
// before it, and from a later view back to the route.
TEST_F(RouteWindowTest, OpeningARouteIsAChangeOfViewInTheHistory) {
    useDoubles();
    mouseDragOverCell(1);
    const WindowState first = state();
    openByKeys(kRoutePath);
    const WindowState route = state();
    mouseDragOverCell(9);
    tabToMap();

    forgetCalls();
    press(Qt::Key_Backspace);
    expectSameState(state(), route);
    EXPECT_TRUE(window->RouteLine->shown());
    EXPECT_EQ(countCalls(engineCalls(), "SetNotes"), 1u);

    press(Qt::Key_Backspace);
    expectSameState(state(), first);
    EXPECT_FALSE(window->RouteLine->shown());
}

// Each refusal is shown and leaves the window as it was, playing what it
// played: the engine is given no notes.
TEST_F(RouteWindowTest, RefusalsKeepTheWindowPlaying) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string path;
        const char* said;
        // What the window finds beside its grid when it starts.
        bool withHeader = true;
    };
    const std::vector<Case> cases = {
        {"not a vector file", [this] { reader->refuseWith("\"words.txt\" is not a vector file"); },
         "/words.txt", "not a vector file"},
        {"no line", [this] { reader->refuseWith("\"points.gpx\" holds no line"); }, "/points.gpx",
         "holds no line"},
        {"no header", [] {}, kRoutePath, "header", false},
        {"outside the grid",
         [this] {
             reader->answer(orolune::route::RouteFile{{{10, 10}, {11, 11}}, "far.gpx"});
         },
         "/far.gpx", "outside the grid"},
    };
    for (const Case& c : cases) {
        if (c.withHeader)
            std::ofstream(folder / "out.hdr") << orolune::grid::headerText(kGrid);
        else
            fs::remove(folder / "out.hdr");
        openWindow();
        useDoubles();
        mouseDragOverCell(2);
        refusals.clear();
        c.arrange();
        const WindowState was = state();
        forgetCalls();
        openByKeys(c.path);
        ASSERT_EQ(refusals.size(), 1u) << c.name;
        EXPECT_TRUE(refusals.front().contains(QString::fromUtf8(c.said)))
            << c.name << ": " << refusals.front().toStdString();
        expectSameState(state(), was);
        EXPECT_EQ(countCalls(engineCalls(), "SetNotes"), 0u) << c.name;
        EXPECT_EQ(countCalls(engineCalls(), "StopPlay"), 0u) << c.name;
        EXPECT_FALSE(window->RouteLine->shown()) << c.name;
    }
}

// An empty answer to the dialog opens nothing.
TEST_F(RouteWindowTest, ACancelledDialogOpensNothing) {
    useDoubles();
    const WindowState was = state();
    openByKeys("");
    EXPECT_TRUE(reader->asked.empty());
    EXPECT_TRUE(refusals.empty());
    expectSameState(state(), was);
}

}  // namespace
