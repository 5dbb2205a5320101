// The altitude profile along a view's diagonal and the sixteen scale degrees
// that the player is given after a selection.
#pragma once

#include <array>
#include <vector>

#include "tests/e2e/view_model.h"

namespace e2e {

struct Profile {
    std::vector<double> samples;  // one per pixel column 0..xDots, -1 for no data
    double altMin = 4000;
    double altMax = -1;
    double range() const { return altMax - altMin; }
    // Bar height in pixels of a box `boxHeight` pixels high; negative bars
    // (no-data samples) point out of the box; none on a path without any
    // valid sample or of one altitude.
    double barHeight(std::size_t i, double boxHeight) const;
};

Profile diagonalProfile(const AltitudeSource& grid, const View& v, const MapSize& m);

std::array<int, 16> melodyDegrees(const Profile& profile, const MapSize& m);

// Scale degree to MIDI note: 0..8 are C5 D5 E5 F5 G5 A5 B5 C6 D6, anything else 120.
int degreeToMidi(int degree);

}  // namespace e2e
