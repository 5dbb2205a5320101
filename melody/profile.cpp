/*
 * Samples altitudes along a view's diagonal through a lookup, and turns the samples into sixteen
 * scale degrees. Columns spread the view's width over the map's pixels, and diagonal rows spread
 * its height over the same pixel count. sampleProfile records the lowest and highest valid
 * altitude, and barHeight and melodyDegrees scale by these.
 */
#include "melody/profile.h"

#include <algorithm>
#include <cmath>

#include "melody/altitude_result.h"
#include "melody/rounding.h"
#include "melody/view_mapping.h"

namespace orolune::melody {

Degrees startUpDegrees() {
    Degrees degrees{};
    for (int i = 0; i < kNoteCount; ++i)
        degrees[i] = static_cast<int16_t>(i % 8);
    return degrees;
}

double viewColumn(const View& view, double xDotWidth, double p) {
    return gridPosition(p, view.xBegin, view.xEnd, xDotWidth);
}

double viewRow(const View& view, double yDotWidth, double q) {
    return gridPosition(q, view.yBegin, view.yEnd, yDotWidth);
}

// The view's height spread over the map's width: the diagonal reaches the
// bottom edge at the last pixel column.
double diagonalRow(const View& view, double xDotWidth, double i) {
    return gridPosition(i, view.yBegin, view.yEnd, xDotWidth);
}

double Profile::barHeight(std::size_t i, double boxHeight) const {
    const double range = altRange();
    if (!hasData() || range == 0)
        return 0;
    // With altMin 100, altMax 500 and a box 200 high, a sample of 300 stands 100 high; at() throws
    // for an index past the samples.
    return (samples.at(i) - altMin) * boxHeight / range;
}

Profile sampleProfile(const View& view, double xDotWidth, const AltitudeLookup& lookup) {
    Profile profile;
    // The loop includes lastSample, so a 345-pixel map takes 346 samples and a wider map stops at
    // 65536.
    const double lastSample = std::min(xDotWidth, static_cast<double>(kProfileCells - 1));
    for (double i = 0; i <= lastSample; ++i) {
        const double alt = lookup(diagonalRow(view, xDotWidth, i), viewColumn(view, xDotWidth, i));
        if (isValidAltitude(alt)) {
            profile.samples.push_back(alt);
            if (profile.altMax < alt)
                profile.altMax = alt;
            if (profile.altMin > alt)
                profile.altMin = alt;
        } else {
            profile.samples.push_back(kNoAltitude);
        }
    }
    return profile;
}

std::size_t noteSample(int k, double xDotWidth) {
    // On a 345-pixel map, note 1 takes sample 21.5625, rounded to 22, and note 8 takes 172.5,
    // rounded half to even to 172.
    return static_cast<std::size_t>(
        std::clamp<int32_t>(RoundLong(k * xDotWidth / kNoteCount), 0, kProfileCells - 1));
}

Degrees melodyDegrees(const Profile& profile, double xDotWidth) {
    Degrees degrees{};
    const double range = profile.altRange();
    for (int k = 0; k < kNoteCount; ++k) {
        const std::size_t s = noteSample(k, xDotWidth);
        const double sample = s < profile.samples.size() ? profile.samples[s] : kNoAltitude;
        if (!profile.hasData())
            degrees[k] = -1;
        else if (range == 0)
            degrees[k] = isValidAltitude(sample) ? 0 : -1;
        else
            degrees[k] = RoundInt((sample - profile.altMin) / range * 8);
    }
    return degrees;
}

Melody melodyFor(const View& view, double xDotWidth, const AltitudeLookup& lookup) {
    Melody melody;
    melody.profile = sampleProfile(view, xDotWidth, lookup);
    melody.degrees = melodyDegrees(melody.profile, xDotWidth);
    return melody;
}

bool liesInGrid(const GridPoint& point) {
    // Truncation toward zero puts column −0.5 in column 0, so a position less than one cell before
    // the edge still reads the grid.
    const double column = std::trunc(point.column);
    const double row = std::trunc(point.row);
    return column >= 0 && column < grid::kColumns && row >= 0 && row < grid::kRows;
}

bool viewMeetsGrid(const View& view) {
    const auto [left, right] = std::minmax(view.xBegin, view.xEnd);
    const auto [top, bottom] = std::minmax(view.yBegin, view.yEnd);
    // Sorting each pair covers mirrored views; a right edge at exactly 0 still touches column 0.
    return right >= 0 && left < grid::kColumns && bottom >= 0 && top < grid::kRows;
}

}  // namespace orolune::melody
