// Twips per pixel from the primary screen's logical density: 1440 twips make
// an inch, so 96 dots per inch give 15 twips per pixel.
#include "window/toolkit/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/screen.h"

namespace toolkit {
namespace {

constexpr float kTwipsPerInch = orolune::screen::kTwipsPerInch;
// Before the application has a screen.
constexpr float kFallbackDpi = orolune::screen::kStandardDotsPerInch;

// The screen is asked once it exists, and its answer kept: the drawing
// routines call these per pixel.
std::atomic<float> displayX{0.0f};
std::atomic<float> displayY{0.0f};

float displayTwipsPerPixel(std::atomic<float>& kept, bool horizontal) {
    const float known = kept.load(std::memory_order_relaxed);
    if (known > 0.0f)
        return known;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kTwipsPerInch / kFallbackDpi;
    // Whole dots per inch, as a paint device reports them.
    const qreal dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    const float perPixel = kTwipsPerInch / static_cast<float>(std::max(1L, std::lround(dpi)));
    kept.store(perPixel, std::memory_order_relaxed);
    return perPixel;
}

}  // namespace

float TPPX() { return displayTwipsPerPixel(displayX, true); }

float TPPY() { return displayTwipsPerPixel(displayY, false); }

}  // namespace toolkit
