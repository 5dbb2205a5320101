// Checks a screenshot of the window against the crafted terrain, or against
// the grid file given with --grid GRID at the end.
//
//   look before SHOT WINX WINY [--grid GRID]
//     the whole-grid map, an empty profile box and the start-up staff; prints
//     the screen points of the drag and of the Quit button for the driver.
//   look after SHOT WINX WINY MAPX MAPY [--grid GRID]
//     the zoomed map, the profile bars and the staff of the region's melody.
//
// Exit status 0 when everything agrees, 1 with a description otherwise.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/grid_file_terrain.h"
#include "tests/e2e/scenario.h"

namespace {

using namespace e2e;

// Adds the window's origin to a box given in window coordinates and trims its width and height by
// kCheckedInset, so only that smaller area, anchored at the box's top-left corner, is compared.
Area onScreen(const Area& box, int winX, int winY) {
    return {box.x + winX, box.y + winY, box.width - kCheckedInset, box.height - kCheckedInset};
}

std::string degreesText(const std::array<std::optional<int>, 16>& degrees) {
    std::string text;
    // An unread head prints as "?" in its place, so the row keeps all 16 positions lined up
    // against the expected row.
    for (const auto& d : degrees)
        text += (d ? std::to_string(*d) : std::string("?")) + " ";
    return text;
}

std::string degreesText(const std::array<int, 16>& degrees) {
    std::string text;
    for (int d : degrees)
        text += std::to_string(d) + " ";
    return text;
}

// Compares the staff's heads with the degrees expected; true when they agree.
bool checkStaff(const Image& shot, const Area& staff, const std::array<int, 16>& expected,
                const char* when) {
    // A wrong line count only clears ok and the heads are still read and printed; the first wrong
    // head prints both rows and returns false at once.
    bool ok = true;
    const int lines = countStaffLines(shot, staff);
    if (lines != 5) {
        std::printf("FAIL %s: staff at (%d,%d) shows %d of its 5 lines\n", when, staff.x, staff.y,
                    lines);
        ok = false;
    }
    const auto seen = readStaffDegrees(shot, staff);
    for (int k = 0; k < 16; ++k) {
        if (seen[k] != expected[k]) {
            std::printf("FAIL %s: staff note heads %s, expected %s\n", when,
                        degreesText(seen).c_str(), degreesText(expected).c_str());
            return false;
        }
    }
    std::printf("ok %s: staff shows %s\n", when, degreesText(seen).c_str());
    return ok;
}

bool report(const PixelReport& r, const std::string& what) {
    // A report that checked no pixels fails too, so an area that held nothing to compare cannot
    // pass just because it has no mismatches.
    const bool ok = r.checked > 0 && r.mismatches.empty();
    std::printf("%s %s\n", ok ? "ok" : "FAIL", r.describe(what).c_str());
    return ok;
}

int before(const AltitudeSource& terrain, const Image& shot, int winX, int winY) {
    const Area nominal = onScreen(kNominalMap, winX, winY);
    const PixelExpectation map = mapExpectation(terrain, View{}, MapSize{}, nominal.width,
                                                nominal.height, /*diagonalShown=*/false);
    // The map's real drawing origin is searched for within 6 pixels of its nominal place, using an
    // expectation with margin 0, and the map is then judged there with the default expectation.
    const Area found = findArea(shot, nominal, 6,
                                mapExpectation(terrain, View{}, MapSize{}, nominal.width,
                                               nominal.height, false, /*margin=*/0));
    std::printf("map drawing origin at (%d,%d), %+d,%+d from the nominal place\n", found.x, found.y,
                found.x - nominal.x, found.y - nominal.y);
    bool ok = report(comparePixels(shot, found, map), "whole-grid map");

    // The other boxes are framed like the map.
    const int borderX = found.x - nominal.x, borderY = found.y - nominal.y;
    Area cross = onScreen(kNominalCross, winX + borderX, winY + borderY);
    // report runs before "&& ok", so every check prints its line even after an earlier failure;
    // the same order holds for each check below.
    ok = report(comparePixels(shot, cross, profileExpectation(nullptr, kNominalCross.height)),
                "empty profile box") &&
         ok;
    const Area staff = onScreen(kNominalStaff, winX + borderX, winY + borderY);
    ok = checkStaff(shot, staff, kStartupDegrees, "start-up") && ok;

    std::printf("MAP %d %d\n", found.x, found.y);
    // The drag points are relative to the found map origin, while Quit is relative to the window
    // origin only, without the border offset.
    std::printf("PRESS %d %d\n", found.x + kDrag.pressX, found.y + kDrag.pressY);
    std::printf("RELEASE %d %d\n", found.x + kDrag.releaseX, found.y + kDrag.releaseY);
    std::printf("QUIT %d %d\n", winX + kQuitCentreX, winY + kQuitCentreY);
    return ok ? 0 : 1;
}

int after(const AltitudeSource& terrain, const Image& shot, int winX, int winY, int mapX,
          int mapY) {
    const View view = viewAfterScenarioDrag();
    const MapSize size;
    std::printf("view after the drag: x %.3f..%.3f, y %.3f..%.3f\n", view.xBegin, view.xEnd,
                view.yBegin, view.yEnd);
    // The map origin comes from the caller (the MAP line printed by before) and is not searched
    // for again.
    const Area map{mapX, mapY, kNominalMap.width - kCheckedInset,
                   kNominalMap.height - kCheckedInset};
    bool ok = report(
        comparePixels(shot, map, mapExpectation(terrain, view, size, map.width, map.height, true)),
        "zoomed map");

    const Profile profile = diagonalProfile(terrain, view, size);
    const PixelExpectation bars = profileExpectation(&profile, kNominalCross.height);
    // The border is recovered from the given map origin exactly as before measured it, e.g. a map
    // at 105,230 for a window at 100,200 with nominal map 0,25 gives 5,5.
    const int borderX = mapX - (winX + kNominalMap.x), borderY = mapY - (winY + kNominalMap.y);
    const Area nominalCross = onScreen(kNominalCross, winX + borderX, winY + borderY);
    // The bars may sit up to 3 pixels from where the border predicts; a shift is only printed, and
    // the bars are then compared where they fit best.
    const Area cross = findArea(shot, nominalCross, 3, bars, 1);
    if (cross.x != nominalCross.x || cross.y != nominalCross.y)
        std::printf("profile bars fit best %+d,%+d from the map's border\n",
                    cross.x - nominalCross.x, cross.y - nominalCross.y);
    ok = report(comparePixels(shot, cross, bars), "profile bars") && ok;

    const Area staff = onScreen(kNominalStaff, winX + borderX, winY + borderY);
    // The expected heads come from the same view's diagonal profile, so the staff is checked
    // against the melody the zoomed map implies.
    ok = checkStaff(shot, staff, melodyDegrees(profile, size), "after the drag") && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::optional<std::string> gridPath;
    // --grid is taken only as the last two arguments; dropping them from argc lets the count check
    // apply either way, e.g. "look before S 10 20 --grid G" has argc 7 and becomes 5.
    if (argc > 2 && std::string(argv[argc - 2]) == "--grid") {
        gridPath = argv[argc - 1];
        argc -= 2;
    }
    // A usage error exits with 2, apart from 1 for a failed check.
    if (!((mode == "before" && argc == 5) || (mode == "after" && argc == 7))) {
        std::fprintf(stderr,
                     "usage: %s before SHOT WINX WINY [--grid GRID] | after SHOT WINX WINY MAPX "
                     "MAPY [--grid GRID]\n",
                     argv[0]);
        return 2;
    }
    const CraftedTerrain crafted;
    std::optional<GridFileTerrain> grid;
    // The grid is read only when a path was given, and a failed read ends the run with status 1
    // before any screenshot is loaded.
    if (gridPath && !(grid = GridFileTerrain::read(*gridPath))) {
        std::printf("FAIL cannot read the grid %s\n", gridPath->c_str());
        return 1;
    }
    // The reference binds to grid or crafted, both of which live until main returns.
    const AltitudeSource& terrain = grid ? static_cast<const AltitudeSource&>(*grid) : crafted;
    Image shot;
    std::string error;
    if (!readPpm(argv[2], shot, error)) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    const int winX = std::atoi(argv[3]), winY = std::atoi(argv[4]);
    if (mode == "before")
        return before(terrain, shot, winX, winY);
    return after(terrain, shot, winX, winY, std::atoi(argv[5]), std::atoi(argv[6]));
}
