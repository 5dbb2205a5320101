// Whatever the display's density, a pixel number times the twips per pixel
// (in single precision, as the drawing routines hand positions on) lands on
// that same pixel: no pixel column or row of a painted map is skipped.
//
// The twips per pixel come from the screen, read once a process: each
// density runs in a process of its own on a screen of that density (the
// offscreen platform at QT_FONT_DPI, Qt's high-DPI scaling off), and the
// test picked by its name, as the test registrations do.
#include <gtest/gtest.h>
#include <string>

#include "window/toolkit/twips.h"
#include "window/toolkit/twips_to_pixels.h"

namespace {

class WholePixelPositionTest : public testing::TestWithParam<int> {};

TEST_P(WholePixelPositionTest, PixelCornerStaysOnItsPixel) {
    const float twipsPerPixel = 1440.0f / static_cast<float>(GetParam());
    ASSERT_EQ(toolkit::TPPX(), twipsPerPixel) << "the screen is not at " << GetParam() << " dpi";
    ASSERT_EQ(toolkit::TPPY(), twipsPerPixel) << "the screen is not at " << GetParam() << " dpi";
    for (int pixel = 0; pixel <= 2000; ++pixel) {
        const float twips = static_cast<float>(pixel * static_cast<double>(twipsPerPixel));
        ASSERT_EQ(toolkit::pixelColumn(twips), pixel) << GetParam() << " dpi";
        ASSERT_EQ(toolkit::pixelRow(twips), pixel) << GetParam() << " dpi";
    }
}

INSTANTIATE_TEST_SUITE_P(DotsPerInch, WholePixelPositionTest,
                         testing::Values(72, 96, 100, 110, 120, 125, 144, 150, 192),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "dpi";
                         });

}  // namespace
