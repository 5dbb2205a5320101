// Liang-Barsky clipping: the part of a straight segment that lies in a
// rectangle, edges included. The segment is (x1 + t dx, y1 + t dy) for t in
// [0, 1]; each edge of the rectangle narrows the range of t that stays
// inside. The window cuts the lines it paints to the picture with it, and a
// route asks it whether a segment meets the grid.
#pragma once

#include <cmath>
#include <optional>

namespace orolune::plane {

struct Segment {
    double x1, y1, x2, y2;
};

// [xLow, xHigh] x [yLow, yHigh]; nothing is inside when a low edge lies past
// its high edge.
struct Rectangle {
    double xLow, yLow, xHigh, yHigh;
};

namespace clipping {

// Narrows [t0, t1] by the edge p * t <= q; false when nothing is left.
inline bool narrow(double p, double q, double& t0, double& t1) {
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

}  // namespace clipping

// The part of `s` inside `r`; nothing when no part is inside (or a
// coordinate is not a finite number: such a segment lies nowhere).
inline std::optional<Segment> clipSegment(const Segment& s, const Rectangle& r) {
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
        !std::isfinite(s.y2))
        return std::nullopt;
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    double t0 = 0, t1 = 1;
    if (!clipping::narrow(-dx, s.x1 - r.xLow, t0, t1) ||
        !clipping::narrow(dx, r.xHigh - s.x1, t0, t1) ||
        !clipping::narrow(-dy, s.y1 - r.yLow, t0, t1) ||
        !clipping::narrow(dy, r.yHigh - s.y1, t0, t1))
        return std::nullopt;
    return Segment{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
}

}  // namespace orolune::plane
