// The elevation profile along the view's diagonal, the melody drawn from it,
// and the staff that shows the melody.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "melody/profile.h"
#include "melody/rounding.h"
#include "window/shell/conrtol.h"
#include "window/shell/dll_control.h"
#include "window/shell/pitch_choice.h"
#include "window/shell/staff_geometry.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"

namespace {

constexpr uint32_t kBarColour = 4474111;  // red 255, green 68, blue 68 (0x00BBGGRR)

}  // namespace

double Conrtol::DiagonalRow(double i) const {
    return orolune::melody::diagonalRow(currentView(), xDotWidth, i);
}

orolune::melody::View Conrtol::currentView() const {
    return orolune::melody::View{xBegin, yBegin, xEnd, yEnd};
}

// The profile comes from the melody core; this paints the bars, and the
// melody taken from the profile in the mapping chosen goes to the engine.
void Conrtol::DrawProfile() {
    orolune::melody::Profile profile = orolune::melody::sampleProfile(
        currentView(), xDotWidth,
        [](double row, double column) { return DLLControl::PointGetAltitude(row, column); });
    PaintProfile(profile);

    profileView = currentView();
    profileRoute = nullptr;
    playProfile(std::move(profile));
}

// Bars rise from the bottom edge; samples without data hang below the box,
// out of sight.
void Conrtol::PaintProfile(const orolune::melody::Profile& profile) {
    Cross->clear();
    Cross->showBusyCursor();
    std::copy(profile.samples.begin(), profile.samples.end(), altProfile.begin());
    altMax = profile.altMax;
    altMin = profile.altMin;
    altRange = profile.altRange();
    const float tppx = toolkit::TPPX();
    const float tppy = toolkit::TPPY();
    profHeight = static_cast<double>(Cross->outerHeight()) / tppy;

    const double bottom = profHeight * tppy;
    for (std::size_t i = 0; i < profile.samples.size(); ++i) {
        const double x = static_cast<double>(i) * tppx;
        Cross->drawLine(static_cast<float>(x), static_cast<float>(bottom), static_cast<float>(x),
                        static_cast<float>(bottom - profile.barHeight(i, profHeight) * tppy),
                        kBarColour);
    }
}

void Conrtol::playProfile(orolune::melody::Profile profile) {
    noteDegree = orolune::melody::melodyDegrees(profile, xDotWidth, pitchMapping());
    melodyProfile = std::move(profile);
    DLLControl::SetNotes(noteDegree);
}

orolune::melody::PitchMapping Conrtol::pitchMapping() const {
    if (pitchKind == orolune::melody::PitchMapping::Kind::Absolute)
        return terrainPitch;
    return orolune::melody::PitchMapping{};
}

// The same engine call a selection makes (SetNotes), and the staff drawn
// anew; the start-up scale comes from no profile and stays as it is.
void Conrtol::setPitchKind(orolune::melody::PitchMapping::Kind kind) {
    pitchKind = kind;
    pitch_choice::keep(kind);
    if (melodyProfile) {
        noteDegree = orolune::melody::melodyDegrees(*melodyProfile, xDotWidth, pitchMapping());
        DLLControl::SetNotes(noteDegree);
        DrawStaff();
    }
    emit pitchChanged();
}

void Conrtol::switchPitchKind() {
    setPitchKind(pitchKind == orolune::melody::PitchMapping::Kind::Absolute
                     ? orolune::melody::PitchMapping::Kind::Relative
                     : orolune::melody::PitchMapping::Kind::Absolute);
}

// Five lines and sixteen note heads (see staff_geometry.h). A head whose
// centre lies beyond the 16-bit range of twip positions is left out.
void Conrtol::DrawStaff() {
    Staff->clear();
    const double tppy = toolkit::TPPY();
    const double width = Staff->outerWidth();
    for (int j = 0; j < kStaffLines; ++j) {
        const auto y = static_cast<float>(staffLineY(j, tppy));
        Staff->drawLine(0, y, static_cast<float>(width), y);
    }
    for (int k = 0; k < kStaffHeads; ++k) {
        const std::optional<int16_t> x = headCentreX(k, width);
        const std::optional<int16_t> y = headCentreY(noteDegree[k], tppy);
        if (!x || !y)
            continue;
        Staff->drawCircle(*x, *y, static_cast<float>(kHeadRadiusRows * tppy));
    }
}
