// The one scenario that the end-to-end run plays through, in the program's
// terms: the crafted terrain, the layout of the window at 96 dots per inch,
// and what the map, profile, staff and melody must be before and after the drag.
#pragma once

#include <array>

#include "tests/e2e/crafted_terrain.h"
#include "tests/e2e/melody_judge.h"
#include "tests/e2e/profile_model.h"
#include "tests/e2e/screen_checks.h"
#include "tests/e2e/view_model.h"

namespace e2e {

// Client-area positions of the boxes, in pixels (their twips divided by 15).
inline constexpr Area kNominalCross{8, 8, 345, 105};
inline constexpr Area kNominalMap{8, 120, 345, 441};
inline constexpr Area kNominalStaff{360, 8, 345, 105};
inline constexpr int kQuitCentreX = 368 + 337 / 2;
inline constexpr int kQuitCentreY = 520 + 41 / 2;
inline constexpr int kClientWidth = 712;
inline constexpr int kClientHeight = 575;

// Pixels of a box that the checks look at: a border of a few pixels may
// hide its last rows and columns.
inline constexpr int kCheckedInset = 5;

// The instrument the program starts with: Ensemble Strings.
inline constexpr int kStartupProgram = 48;

inline constexpr std::array<int, 16> kStartupDegrees{0, 1, 2, 3, 4, 5, 6, 7,
                                                     0, 1, 2, 3, 4, 5, 6, 7};

inline View viewAfterScenarioDrag() {
    return viewAfterDrag(View{}, MapSize{}, kDrag.pressX, kDrag.pressY, kDrag.releaseX,
                         kDrag.releaseY);
}

inline Melody toMelody(const std::array<int, 16>& degrees) {
    Melody m{};
    for (int k = 0; k < 16; ++k)
        m[k] = degreeToMidi(degrees[k]);
    return m;
}

}  // namespace e2e
