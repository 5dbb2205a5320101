#include "tests/e2e/view_model.h"

#include "tests/e2e/rounding.h"

namespace e2e {

std::int32_t viewColumn(const View& v, const MapSize& m, double p) {
    return intDiv(p * (v.xEnd - v.xBegin), m.xDots) + roundLong(v.xBegin);
}

std::int32_t viewRow(const View& v, const MapSize& m, double q) {
    return intDiv(q * (v.yEnd - v.yBegin), m.yDots) + roundLong(v.yBegin);
}

Rgb mapColour(double altitude) {
    if (altitude == -1 || altitude >= 4000)
        return {0, 0, 255};
    return {0, static_cast<std::uint8_t>(roundInt(255 - altitude / 16)), 0};
}

Rgb expectedMapPixel(const AltitudeSource& grid, const View& v, const MapSize& m, int p, int q) {
    return mapColour(grid.altitude(viewRow(v, m, q), viewColumn(v, m, p)));
}

View viewAfterDrag(const View& before, const MapSize& m, int p1, int q1, int p2, int q2) {
    View after = before;
    // The press moves the top-left corner; the release maps its point through
    // the view that was on the screen, saved before the press.
    after.xBegin = p1 * (before.xEnd - before.xBegin) / m.xDots + before.xBegin;
    after.yBegin = q1 * (before.yEnd - before.yBegin) / m.yDots + before.yBegin;
    after.xEnd = p2 * (before.xEnd - before.xBegin) / m.xDots + before.xBegin;
    after.yEnd = q2 * (before.yEnd - before.yBegin) / m.yDots + before.yBegin;
    return after;
}

}  // namespace e2e
