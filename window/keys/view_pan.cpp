#include "window/keys/view_pan.h"

#include <algorithm>

namespace {

// How far an axis from `begin` to `end` may move by `step` (signed, in cells)
// while both ends stay within 0 to `size`; never back the other way.
double heldStep(double begin, double end, double step, double size) {
    const double low = std::min(begin, end);
    const double high = std::max(begin, end);
    if (step > 0)
        return std::min(step, std::max(0.0, size - high));
    if (step < 0)
        return std::max(step, std::min(0.0, -low));
    return 0;
}

}  // namespace

std::optional<orolune::melody::View> pannedView(const orolune::melody::View& view,
                                                PanDirection direction, double columns,
                                                double rows) {
    // The screen's east is the view's end side, also when it runs backwards.
    constexpr double third = 3;
    double columnStep = 0, rowStep = 0;
    switch (direction) {
    case PanDirection::West:
        columnStep = -(view.xEnd - view.xBegin) / third;
        break;
    case PanDirection::East:
        columnStep = (view.xEnd - view.xBegin) / third;
        break;
    case PanDirection::North:
        rowStep = -(view.yEnd - view.yBegin) / third;
        break;
    case PanDirection::South:
        rowStep = (view.yEnd - view.yBegin) / third;
        break;
    }
    columnStep = heldStep(view.xBegin, view.xEnd, columnStep, columns);
    rowStep = heldStep(view.yBegin, view.yEnd, rowStep, rows);
    if (columnStep == 0 && rowStep == 0)
        return std::nullopt;
    return orolune::melody::View{view.xBegin + columnStep, view.yBegin + rowStep,
                                 view.xEnd + columnStep, view.yEnd + rowStep};
}
