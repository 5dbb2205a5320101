// Where the staff's lines and note heads lie, in twips of the staff box.
//
// Vertical positions are staff rows (pixels) times the twips per pixel: the
// lines on rows 20 to 60, a head of degree d centred on row 70 − 5 × d, so
// degree 2 sits on the bottom line and 8 on the second line from the top.
// Head centres are 16-bit twip positions, halves going to the even neighbour;
// a centre beyond that range has no position.
#pragma once

#include <cstdint>
#include <optional>

#include "common/melody.h"
#include "melody/rounding.h"

constexpr int kStaffLines = 5;
constexpr int kStaffHeads = orolune::melody::kNoteCount;
constexpr double kHeadRadiusRows = 5;

inline double staffLineY(int line, double tppy) { return (10 * line + 20) * tppy; }

namespace staff_detail {
inline std::optional<int16_t> asTwipPosition(double twips) {
    if (!(twips >= -32768.5 && twips < 32767.5))
        return std::nullopt;
    return RoundInt(twips);
}
}  // namespace staff_detail

// Head k of the sixteen lies at (k + 1) / 18 of the staff's width.
inline std::optional<int16_t> headCentreX(int head, double staffWidth) {
    return staff_detail::asTwipPosition((head + 1) * staffWidth / 18);
}

inline std::optional<int16_t> headCentreY(int degree, double tppy) {
    return staff_detail::asTwipPosition((20 + (10 - degree) * 10 / 2.0) * tppy);
}
