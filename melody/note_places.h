// Where the sixteen notes' samples lie: the grid position each is looked up
// at, the same place on Earth when the grid's header says where the grid
// lies, and how far it is from the start of the view's diagonal. The window's
// profile table shows them; no widgets and no engine here.
#pragma once

#include "melody/earth_radius.h"
#include "melody/profile.h"
#include "melody/region.h"

namespace orolune::melody {

// Degrees of longitude (east positive) and latitude (north positive).
struct EarthPoint {
    double longitude = 0;
    double latitude = 0;
};

// The cell sample i of the view's diagonal is looked up in: column
// ViewColumn(i), row DiagonalRow(i), whole numbers as the mapping gives them.
GridPoint samplePoint(const View& view, double xDotWidth, double i);
// The cell note k's sample is looked up in (sample noteSample(k)).
GridPoint notePoint(const View& view, double xDotWidth, int k);

// The point on Earth of a grid position, for a grid covering `grid`, by the
// same rule as the view's box (viewOnEarth).
EarthPoint pointOnEarth(const GridPoint& point, const LonLatBox& grid);

// The centre of a cell on Earth: where the altitude a lookup reads in it
// stands.
EarthPoint cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid);

// The great-circle distance between two points, in km.
double greatCircleKm(const EarthPoint& a, const EarthPoint& b);

}  // namespace orolune::melody
