/*
 * Rebuilds a view's profile and melody from altitudes. diagonalProfile samples the grid along the
 * view's diagonal, one sample per pixel column, and tracks the range of the valid ones.
 * melodyDegrees maps sixteen evenly spaced samples onto degrees 0..8 of that range, and
 * degreeToMidi turns degrees into notes. altMin 4000 and altMax −1 mean no valid sample until the
 * first one moves them.
 */
#include "tests/e2e/profile_model.h"

#include "tests/e2e/rounding.h"

namespace e2e {

// A path without any valid sample, or of one altitude, has no bars.
double Profile::barHeight(std::size_t i, double boxHeight) const {
    // altMax < altMin means the starting values were never replaced.
    if (altMax < altMin || range() == 0)
        return 0;
    // With min 100, max 500, sample 300 and a box of 100, the bar is 50 pixels; a −1 sample gives
    // a negative bar.
    return (samples.at(i) - altMin) * boxHeight / range();
}

Profile diagonalProfile(const AltitudeSource& grid, const View& v, const MapSize& m) {
    Profile profile;
    // The bound is inclusive, so there are xDots + 1 samples.
    for (double i = 0; i <= m.xDots; ++i) {
        const double column = viewColumn(v, m, i);
        // Both operands are rounded, then truncated: i = 10 across 441 rows over 345 dots gives
        // 4410 / 345 = 12.
        const double row = intDiv(i * (v.yEnd - v.yBegin), m.xDots) + roundLong(v.yBegin);
        const double alt = grid.altitude(row, column);
        // −1 and anything from 4000 up count as no data and are stored as −1.
        if (alt != -1 && alt < 4000) {
            profile.samples.push_back(alt);
            if (profile.altMax < alt)
                profile.altMax = alt;
            if (profile.altMin > alt)
                profile.altMin = alt;
        } else {
            profile.samples.push_back(-1);
        }
    }
    return profile;
}

std::array<int, 16> melodyDegrees(const Profile& profile, const MapSize& m) {
    std::array<int, 16> degrees{};
    for (int k = 0; k < 16; ++k) {
        // k stops at 15, so the last sample used lies at 15/16 of the width, not at its end.
        const auto s = static_cast<std::size_t>(roundLong(k * m.xDots / 16));
        const double sample = profile.samples.at(s);
        if (profile.altMax < profile.altMin)
            degrees[k] = -1;  // no valid sample on the whole path
        else if (profile.range() == 0)
            degrees[k] = sample == -1 ? -1 : 0;  // one altitude: nothing to scale by
        else
            degrees[k] = roundInt((sample - profile.altMin) / profile.range() * 8);
    }
    return degrees;
}

int degreeToMidi(int degree) {
    static constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84, 86};
    // Anything outside 0..8, such as a negative degree from a no-data sample, becomes 120.
    return degree >= 0 && degree <= 8 ? kScale[degree] : 120;
}

}  // namespace e2e
