// What the map shows: the view rectangle, the pixel-to-cell mapping, the
// colour of a cell, and how a drag on the map moves the view.
#pragma once

#include <cstdint>

#include "gridfile/grid_format.h"

namespace e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Cells as the engine answers them: an altitude, or -1 for no data.
class AltitudeSource {
public:
    virtual ~AltitudeSource() = default;
    virtual double altitude(double row, double column) const = 0;
};

struct View {
    double xBegin = 0, yBegin = 0, xEnd = orolune::grid::kColumns, yEnd = orolune::grid::kRows;
};

struct MapSize {
    double xDots = 345, yDots = 441;
};

std::int32_t viewColumn(const View& v, const MapSize& m, double p);
std::int32_t viewRow(const View& v, const MapSize& m, double q);

// Colour of a map pixel for an altitude result.
Rgb mapColour(double altitude);

Rgb expectedMapPixel(const AltitudeSource& grid, const View& v, const MapSize& m, int p, int q);

// A press on pixel (p1, q1) and a release on pixel (p2, q2), both on whole
// pixels of the map, starting from view `before`.
View viewAfterDrag(const View& before, const MapSize& m, int p1, int q1, int p2, int q2);

}  // namespace e2e
