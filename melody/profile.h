// The elevation profile along a view's diagonal and the melody made from it,
// without any window: the altitudes come from a lookup function.
//
// Sample i of a map xDotWidth pixels wide lies at column ViewColumn(i) and row
// DiagonalRow(i) of the view, for i = 0 to xDotWidth; the sixteen notes take
// samples 0/16 to 15/16 of the way and scale them between the lowest and the
// highest valid altitude of the path to degrees 0 to 8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/melody.h"
#include "gridfile/grid_format.h"

namespace orolune::melody {

// The engine's answer for a cell: an altitude, or -1 for no data.
using AltitudeLookup = std::function<double(double row, double column)>;

// The view rectangle in grid cells, as the window holds it: unnormalised,
// fractions and edges outside the grid allowed, mirrored when an end lies
// before its beginning.
struct View {
    double xBegin = 0, yBegin = 0, xEnd = grid::kColumns, yEnd = grid::kRows;
};

// A position in grid cell units, column (x) and row (y), as a lookup
// receives it (not rounded).
struct GridPoint {
    double column = 0;
    double row = 0;
};

// Whether a lookup at the position reads a cell of the grid: the engine
// reads the cell the position truncates to, toward zero.
bool liesInGrid(const GridPoint& point);

// Whether any part of the view, edges included, lies on the grid's cells:
// columns 0 to 1359 and rows 0 to 1759, each cell from its edge at c to c + 1.
bool viewMeetsGrid(const View& view);

// The profile keeps at most this many samples, however wide the map.
inline constexpr int kProfileCells = 65536;

// The melody as scale degrees, one a note.
using Degrees = std::array<int16_t, kNoteCount>;

// The start-up melody: the rising C-major scale, twice.
Degrees startUpDegrees();

// Grid column of map pixel column p, grid row of map pixel row q, and grid
// row of sample i on the diagonal.
double viewColumn(const View& view, double xDotWidth, double p);
double viewRow(const View& view, double yDotWidth, double q);
double diagonalRow(const View& view, double xDotWidth, double i);

struct Profile {
    // One altitude per sample, -1 where the engine had no valid altitude.
    std::vector<double> samples;
    double altMax = -1;    // highest valid altitude; -1 without any
    double altMin = 4000;  // lowest valid altitude; 4000 without any
    double altRange() const { return altMax - altMin; }
    // Whether at least one sample had a valid altitude.
    bool hasData() const { return altMax >= altMin; }
    // Height of sample i's bar in a box `boxHeight` high, from the bottom edge
    // up: 0 at altMin, boxHeight at altMax, negative (out of the box) for a
    // sample without data. A path of one altitude, or without any, has nothing
    // to scale by: its bars have no length.
    double barHeight(std::size_t i, double boxHeight) const;
};

// Samples 0 to xDotWidth (at most kProfileCells of them), one lookup each, in
// order.
Profile sampleProfile(const View& view, double xDotWidth, const AltitudeLookup& lookup);

// Which sample note k takes: k × xDotWidth / kNoteCount, halves to even.
std::size_t noteSample(int k, double xDotWidth);

// The sixteen degrees of a profile: 0 at altMin to 8 at altMax, halves to
// even; a sample without data below the scale. On a path of one altitude a
// valid sample gives 0 and a sample without data -1; a path without any valid
// sample gives -1 for every note.
Degrees melodyDegrees(const Profile& profile, double xDotWidth);

struct Melody {
    Profile profile;
    Degrees degrees{};
};

Melody melodyFor(const View& view, double xDotWidth, const AltitudeLookup& lookup);

}  // namespace orolune::melody
