// The altitudes the map was painted from, one engine answer per map pixel,
// kept as DrawMap looks them up so that the screen reader's figures for a
// part of the map cost no lookups of their own. And those figures: the
// highest and the lowest altitude in a block of pixels, where the highest
// lies, and the share of pixels without an altitude.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "window/shell/map_cells.h"

// A pixel of the map, column from the west edge, row from the north edge.
struct MapPixel {
    int column = 0;
    int row = 0;
    bool operator==(const MapPixel&) const = default;
};

// Pixels [columnBegin, columnEnd) × [rowBegin, rowEnd).
struct MapPixelBlock {
    int columnBegin = 0, columnEnd = 0;
    int rowBegin = 0, rowEnd = 0;
    bool empty() const { return columnEnd <= columnBegin || rowEnd <= rowBegin; }
};

struct AltitudeFigures {
    std::size_t pixels = 0;           // looked-up pixels in the block
    std::size_t withoutAltitude = 0;  // of them, sea or no data
    // Both none when no pixel has an altitude.
    std::optional<double> highest, lowest;
    MapPixel highestAt;  // the first pixel of the highest altitude, in lookup order

    // Pixels without an altitude, as a share from 0 to 1 (0 for no pixels).
    double seaShare() const;
};

// Which third of the block, across and down, holds the pixel: the block
// split as the map is split into its cells.
MapCell thirdOfBlock(const MapPixelBlock& block, MapPixel pixel);

class MapAltitudes {
public:
    // Room for pixel columns 0..lastColumn and rows 0..lastRow, both bounds
    // inclusive as the map looks them up; every pixel without an altitude.
    void reset(int lastColumn, int lastRow);
    // The engine's answer for one pixel; pixels outside the room are not kept.
    void keep(int column, int row, double answer);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The kept answer, or none for a pixel outside the room.
    std::optional<double> answerAt(int column, int row) const;

    // Figures of the block's pixels (those inside the room), visited column
    // by column from the west, each from the north down, as the map is
    // painted.
    AltitudeFigures figures(const MapPixelBlock& block) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<double> answers_;  // column-major
};
