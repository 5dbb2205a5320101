/*
 * Passes a toolkit segment to the shared plane clipper and copies back only the part inside the
 * rectangle.
 */
#include "window/toolkit/segment_clip.h"

#include "common/segment_clip.h"

namespace toolkit {

bool clipSegment(Segment& s, double left, double top, double right, double bottom) {
    const auto inside =
        orolune::plane::clipSegment({s.x1, s.y1, s.x2, s.y2}, {left, top, right, bottom});
    // On false, s keeps its original ends.
    if (!inside)
        return false;
    s = Segment{inside->x1, inside->y1, inside->x2, inside->y2};
    return true;
}

}  // namespace toolkit
