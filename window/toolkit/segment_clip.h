// Cuts a line segment to a rectangle before it is handed to the painter, so
// lines that reach far beyond a picture (a bar thousands of boxes long, say)
// cost no more than their visible part and convert to int safely.
#pragma once

namespace toolkit {

struct Segment {
    double x1, y1, x2, y2;
};

// Keeps the part of `s` inside [left, right] x [top, bottom]; false when no
// part is inside (or a coordinate is not a number).
bool clipSegment(Segment& s, double left, double top, double right, double bottom);

}  // namespace toolkit
