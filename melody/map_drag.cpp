/*
 * Converts pointer positions in twips into grid coordinates within the current view, and builds
 * the view that a drag selects. A press is cut to a whole pixel through IntDiv before scaling,
 * while a release keeps the fraction of a pixel. draggedView combines the two and checks the
 * result with viewFits.
 */
#include "melody/map_drag.h"

#include "melody/rounding.h"
#include "melody/view_mapping.h"

namespace orolune::melody {

double pressColumn(const View& on, const MapScreen& map, float x) {
    // At 15 twips per pixel, x = 1500 is pixel 100; over a view from 0 to 1360 on a 345-pixel map,
    // that is column 100 × 1360 / 345 ≈ 394.2.
    return static_cast<double>(IntDiv(x, map.tppx)) * (on.xEnd - on.xBegin) / map.xDotWidth +
           on.xBegin;
}

double pressRow(const View& on, const MapScreen& map, float y) {
    return static_cast<double>(IntDiv(y, map.tppy)) * (on.yEnd - on.yBegin) / map.yDotWidth +
           on.yBegin;
}

double releaseColumn(const View& on, const MapScreen& map, float x) {
    return (static_cast<double>(x) / static_cast<double>(map.tppx)) * (on.xEnd - on.xBegin) /
               map.xDotWidth +
           on.xBegin;
}

double releaseRow(const View& on, const MapScreen& map, float y) {
    return (static_cast<double>(y) / static_cast<double>(map.tppy)) * (on.yEnd - on.yBegin) /
               map.yDotWidth +
           on.yBegin;
}

bool viewFits(const View& view, const MapScreen& map) {
    return mappingFits(view.xBegin, view.xEnd, map.xDotWidth, map.xDotWidth) &&
           mappingFits(view.yBegin, view.yEnd, map.yDotWidth, map.yDotWidth) &&
           mappingFits(view.yBegin, view.yEnd, map.xDotWidth, map.xDotWidth);
}

std::optional<View> draggedView(const View& on, const MapScreen& map, float x1, float y1, float x2,
                                float y2) {
    View made = on;
    const double pressedX = pressColumn(on, map, x1), pressedY = pressRow(on, map, y1);
    // The press corner is tried with the old ends first. A press the mapping cannot follow then
    // leaves the view's beginning unchanged instead of refusing the whole drag.
    if (viewFits(View{pressedX, pressedY, on.xEnd, on.yEnd}, map)) {
        made.xBegin = pressedX;
        made.yBegin = pressedY;
    }
    made.xEnd = releaseColumn(on, map, x2);
    made.yEnd = releaseRow(on, map, y2);
    if (!viewFits(made, map))
        return std::nullopt;
    return made;
}

}  // namespace orolune::melody
