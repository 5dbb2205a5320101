// The elevation profile along the view's diagonal, the melody drawn from it,
// and the staff that shows the melody.
#include <algorithm>
#include <cstdint>

#include "window/altitude_result.h"
#include "window/conrtol.h"
#include "window/dll_control.h"
#include "window/rounding.h"
#include "window/staff_geometry.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"
#include "window/view_mapping.h"

namespace {

constexpr uint32_t kBarColour = 4474111;  // red 255, green 68, blue 68 (0x00BBGGRR)

}  // namespace

// Sample i lies the fraction i / xDotWidth along the view's diagonal; its
// column is ViewColumn(i).
double Conrtol::DiagonalRow(double i) const { return GridPosition(i, yBegin, yEnd, xDotWidth); }

void Conrtol::DrawProfile() {
    Cross->clear();
    Cross->showBusyCursor();

    // One sample per map pixel column; the profile table holds at most
    // kProfileCells of them.
    altMax = -1;
    altMin = 4000;
    const double lastSample = std::min(xDotWidth, static_cast<double>(kProfileCells - 1));
    for (double i = 0; i <= lastSample; ++i) {
        const double column = ViewColumn(i);
        const double row = DiagonalRow(i);
        const double alt = DLLControl::PointGetAltitude(row, column);
        double& sample = altProfile[static_cast<size_t>(i)];
        if (IsValidAltitude(alt)) {
            sample = alt;
            if (altMax < alt)
                altMax = alt;
            if (altMin > alt)
                altMin = alt;
        } else {
            sample = kNoAltitude;
        }
    }
    altRange = altMax - altMin;
    const float tppx = toolkit::TPPX();
    const float tppy = toolkit::TPPY();
    profHeight = static_cast<double>(Cross->outerHeight()) / tppy;

    // Bars rise from the bottom edge in proportion to the height above the
    // lowest valid altitude; samples without data hang below the box, out of
    // sight. A path of one altitude has nothing to scale by: its bars have no
    // length.
    const double bottom = profHeight * tppy;
    for (double i = 0; i <= lastSample; ++i) {
        const double sample = altProfile[static_cast<size_t>(i)];
        const double barHeight = altRange == 0 ? 0 : (sample - altMin) * profHeight / altRange;
        const double x = i * tppx;
        Cross->drawLine(static_cast<float>(x), static_cast<float>(bottom), static_cast<float>(x),
                        static_cast<float>(bottom - barHeight * tppy), kBarColour);
    }

    // Sixteen evenly spaced samples, from the start to fifteen sixteenths of the
    // path, become degrees 0 (lowest) to 8 (highest). On a path of one altitude
    // a valid sample gives 0 and a sample without data -1, below the scale.
    int16_t degrees[16];
    for (int k = 0; k < 16; ++k) {
        const int32_t s = std::clamp<int32_t>(RoundLong(k * xDotWidth / 16), 0, kProfileCells - 1);
        const double sample = altProfile[static_cast<size_t>(s)];
        if (altRange == 0) {
            noteDegree[k] = IsValidAltitude(sample) ? 0 : -1;
        } else {
            noteDegree[k] = RoundInt((sample - altMin) / altRange * 8);
        }
        degrees[k] = noteDegree[k];
    }
    DLLControl::SetNotes(degrees);
}

// Five lines and sixteen note heads (see staff_geometry.h). A head whose
// centre lies beyond the 16-bit range of twip positions is left out.
void Conrtol::DrawStaff() {
    Staff->clear();
    const double tppy = toolkit::TPPY();
    const double width = Staff->outerWidth();
    for (int j = 0; j < kStaffLines; ++j) {
        const auto y = static_cast<float>(StaffLineY(j, tppy));
        Staff->drawLine(0, y, static_cast<float>(width), y);
    }
    for (int k = 0; k < kStaffHeads; ++k) {
        const std::optional<int16_t> x = HeadCentreX(k, width);
        const std::optional<int16_t> y = HeadCentreY(noteDegree[k], tppy);
        if (!x || !y)
            continue;
        Staff->drawCircle(*x, *y, static_cast<float>(kHeadRadiusRows * tppy));
    }
}
