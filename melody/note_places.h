// Where the sixteen notes' samples lie: the grid position each is looked up
// at, the same place on Earth when the grid's header says where the grid
// lies, and how far it is from the start of the view's diagonal (by
// greatCircleKm). The window's profile table shows them; no widgets and no
// engine here.
#pragma once

#include "melody/great_circle.h"
#include "melody/lon_lat.h"
#include "melody/profile.h"
#include "melody/region.h"

namespace orolune::melody {

// The profile table's name for a place: the same place as a LonLat, and
// either converts to the other.
struct EarthPoint {
    double longitude = 0;
    double latitude = 0;

    EarthPoint() = default;
    EarthPoint(double longitudeEast, double latitudeNorth)
        : longitude(longitudeEast), latitude(latitudeNorth) {}
    EarthPoint(const LonLat& place) : longitude(place.lon), latitude(place.lat) {}
    operator LonLat() const { return LonLat{longitude, latitude}; }
};

// The cell sample i of the view's diagonal is looked up in: column
// ViewColumn(i), row DiagonalRow(i), whole numbers as the mapping gives them.
GridPoint samplePoint(const View& view, double xDotWidth, double i);
// The cell note k's sample is looked up in (sample noteSample(k)).
GridPoint notePoint(const View& view, double xDotWidth, int k);

// Whether the cell a lookup at `point` reads lies in the grid: there, a
// missing altitude is sea; outside it there is no data at all.
bool liesInGrid(const GridPoint& point);

// The point on Earth of a grid position, for a grid covering `grid`, by the
// same rule as the view's box (viewOnEarth).
LonLat pointOnEarth(const GridPoint& point, const LonLatBox& grid);

// The centre of a cell on Earth: where the altitude a lookup reads in it
// stands.
LonLat cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid);

}  // namespace orolune::melody
