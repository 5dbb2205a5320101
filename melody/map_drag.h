// Choosing a view by dragging over the map: the grid corner that a press or a
// release at a pointer position (in twips) takes over the view on the
// screen, and the view a whole drag chooses. A press takes a whole pixel; a
// release keeps the fraction of a pixel the pointer reports.
#pragma once

#include <optional>

#include "melody/profile.h"

namespace orolune::melody {

// The map on the screen: its size in pixels and the display's twips per
// pixel.
struct MapScreen {
    double xDotWidth = 0;
    double yDotWidth = 0;
    float tppx = 15;
    float tppy = 15;
};

double pressColumn(const View& on, const MapScreen& map, float x);
double pressRow(const View& on, const MapScreen& map, float y);
double releaseColumn(const View& on, const MapScreen& map, float x);
double releaseRow(const View& on, const MapScreen& map, float y);

// Whether the map and the profile can be drawn for this view without their
// arithmetic leaving the 32-bit range: the map's columns and rows, and the
// profile's rows, which spread the view's height over the map's width.
bool viewFits(const View& view, const MapScreen& map);

// The view a drag from (x1, y1) to (x2, y2) over the view `on` chooses, as
// the press and the release make it: a press corner the mapping could not
// follow leaves the view's own beginning; none when the release would be
// refused.
std::optional<View> draggedView(const View& on, const MapScreen& map, float x1, float y1, float x2,
                                float y2);

}  // namespace orolune::melody
