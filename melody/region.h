// Where a melody comes from, as the exports name and record it: the view of
// the profile that made it (none for the start-up scale), and, when the grid
// says where it lies on Earth, that view as a longitude/latitude box; or the
// route whose profile made it.
#pragma once

#include <optional>
#include <string>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "melody/profile.h"

namespace orolune::melody {

// Degrees of longitude and latitude, as the grid's header gives them.
using LonLatBox = orolune::grid::GeoBox;

inline constexpr double kGridColumns = orolune::grid::kColumns;
inline constexpr double kGridRows = orolune::grid::kRows;

// The view's edges on Earth for a grid covering `grid`: column c lies at
// west + c / 1360 × (east − west), row r at north − r / 1760 × (north − south).
LonLatBox viewOnEarth(const View& view, const LonLatBox& grid);
// The reverse: a box's edges in cell units, not rounded.
View viewOfBox(const LonLatBox& box, const LonLatBox& grid);

// A route as the exports name it: the file it was read from (empty for a
// route drawn on the map) and its ground length, when the grid says where it
// lies.
struct RouteName {
    std::string file;
    std::optional<double> lengthKm;
};

struct Region {
    std::optional<View> view;          // none: the start-up scale
    std::optional<LonLatBox> onEarth;  // the view on Earth, when known
    std::optional<RouteName> route;    // a route's melody: named by the route alone
};

// One line recorded in the exported file.
std::string regionText(const Region& region);
// A file name without its extension, safe in any folder.
std::string regionFileStem(const Region& region);

}  // namespace orolune::melody
