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

// The cell sample i of the view's diagonal is looked up in: column
// ViewColumn(i), row DiagonalRow(i), whole numbers as the mapping gives them.
GridPoint samplePoint(const View& view, double xDotWidth, double i);
// The cell note k's sample is looked up in (sample noteSample(k)).
GridPoint notePoint(const View& view, double xDotWidth, int k);

// The point on Earth of a grid position, for a grid covering `grid`, by the
// same rule as the view's box (viewOnEarth).
LonLat pointOnEarth(const GridPoint& point, const LonLatBox& grid);

// The centre of a cell on Earth: where the altitude a lookup reads in it
// stands.
LonLat cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid);

}  // namespace orolune::melody
