// Twip positions to pixels: a position between two pixels belongs to the
// pixel it falls in (floor of twips / twips per pixel).
#pragma once

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "window/toolkit/twips.h"

namespace toolkit {

// A pixel's own corner, a pixel number times the twips per pixel, can come
// back a hair short of that number after single-precision arithmetic when the
// twips per pixel are not whole (110 dots per inch, say); a thousandth of a
// pixel of tolerance keeps it on its pixel, so no pixel column is skipped.
inline constexpr double kPixelTolerance = 1e-3;

// Still a double, so far-off positions can be tested before any conversion.
inline double pixelColumn(double twips) { return std::floor(twips / TPPX() + kPixelTolerance); }
inline double pixelRow(double twips) { return std::floor(twips / TPPY() + kPixelTolerance); }

// A place or size in whole pixels for a widget's geometry, held to a range
// that any screen fits in (and NaN to 0), so the conversion is always defined.
inline int widgetPixels(double pixels) {
    constexpr double kLimit = 1 << 24;
    if (!(pixels > -kLimit))
        return pixels < 0 ? -static_cast<int>(kLimit) : 0;
    if (pixels > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(pixels);
}
inline int widgetPixelsX(float twips) { return widgetPixels(pixelColumn(twips)); }
inline int widgetPixelsY(float twips) { return widgetPixels(pixelRow(twips)); }

// Places a control by its left and top edges and outer size, all in twips.
inline void placeInTwips(QWidget& control, float left, float top, float outerWidth,
                         float outerHeight) {
    control.setGeometry(widgetPixelsX(left), widgetPixelsY(top),
                        std::max(0, widgetPixelsX(outerWidth)),
                        std::max(0, widgetPixelsY(outerHeight)));
}

}  // namespace toolkit
