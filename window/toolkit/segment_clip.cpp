// Liang-Barsky clipping: the segment is x1 + t dx, y1 + t dy for t in [0, 1];
// each edge of the rectangle narrows the range of t that stays inside.
#include "window/toolkit/segment_clip.h"

#include <cmath>

namespace toolkit {
namespace {

// Narrows [t0, t1] by the edge p * t <= q; false when nothing is left.
bool narrow(double p, double q, double& t0, double& t1) {
    if (p == 0)
        return q >= 0;  // parallel to the edge: inside or outside entirely
    const double t = q / p;
    if (p < 0) {
        if (t > t1)
            return false;
        if (t > t0)
            t0 = t;
    } else {
        if (t < t0)
            return false;
        if (t < t1)
            t1 = t;
    }
    return true;
}

}  // namespace

bool clipSegment(Segment& s, double left, double top, double right, double bottom) {
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
        !std::isfinite(s.y2))
        return false;
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    double t0 = 0, t1 = 1;
    if (!narrow(-dx, s.x1 - left, t0, t1) || !narrow(dx, right - s.x1, t0, t1) ||
        !narrow(-dy, s.y1 - top, t0, t1) || !narrow(dy, bottom - s.y1, t0, t1))
        return false;
    const Segment whole = s;
    s.x1 = whole.x1 + t0 * dx;
    s.y1 = whole.y1 + t0 * dy;
    s.x2 = whole.x1 + t1 * dx;
    s.y2 = whole.y1 + t1 * dy;
    return true;
}

}  // namespace toolkit
