// The screenshot checks, on pictures painted here: they must find a box where
// it is, accept the right picture and point at a wrong pixel.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/scenario.h"

namespace e2e {
namespace {

// Light grey outside the boxes; it differs from every colour mapColour returns, which are all
// either blue or have red 0.
constexpr Rgb kBackground{239, 239, 239};
constexpr Rgb kBlack{0, 0, 0};

// Paints the map that expectedMapPixel predicts for `view`, 345 by 441 pixels (MapSize's default),
// with its pixel (0, 0) at the given screen origin.
Image screenWithMap(int originX, int originY, const View& view) {
    Image shot(720, 600, kBackground);
    const CraftedTerrain terrain;
    for (int q = 0; q < 441; ++q)
        for (int p = 0; p < 345; ++p)
            shot.set(originX + p, originY + q, expectedMapPixel(terrain, view, MapSize{}, p, q));
    return shot;
}

TEST(MapCheck, FindsTheMapAndAcceptsIt) {
    const Image shot = screenWithMap(10, 121, View{});
    const CraftedTerrain terrain;
    const auto expect = mapExpectation(terrain, View{}, MapSize{}, 340, 436, false);
    // The search uses margin 0, because the default margin of 2 would also accept shifts of up to
    // 2 pixels. The nominal origin (8, 120) is 2 and 1 pixels off the painted one, inside the
    // radius of 3.
    const Area found = findArea(shot, Area{8, 120, 340, 436}, 3,
                                mapExpectation(terrain, View{}, MapSize{}, 340, 436, false, 0));
    EXPECT_EQ(found.x, 10);
    EXPECT_EQ(found.y, 121);
    EXPECT_TRUE(comparePixels(shot, found, expect).mismatches.empty());
}

TEST(MapCheck, PointsAtAWrongPixel) {
    Image shot = screenWithMap(8, 120, View{});
    // The report must give this pixel in box coordinates, (200, 300), which requires the painted
    // origin and the compared Area to agree.
    shot.set(8 + 200, 120 + 300, Rgb{0, 200, 0});
    const CraftedTerrain terrain;
    const PixelReport r = comparePixels(
        shot, Area{8, 120, 340, 436}, mapExpectation(terrain, View{}, MapSize{}, 340, 436, false));
    ASSERT_EQ(r.mismatches.size(), 1u);
    EXPECT_EQ(r.mismatches[0].x, 200);
    EXPECT_EQ(r.mismatches[0].y, 300);
}

TEST(MapCheck, TheOldMapFailsAfterTheDrag) {
    const Image shot = screenWithMap(8, 120, View{});
    const CraftedTerrain terrain;
    const PixelReport r =
        comparePixels(shot, Area{8, 120, 340, 436},
                      mapExpectation(terrain, viewAfterScenarioDrag(), MapSize{}, 340, 436, true));
    // Compares the unmoved map with the dragged view's prediction: more than half of the checked
    // pixels must differ, so the check can tell the two views apart.
    EXPECT_GT(r.mismatches.size(), std::size_t(r.checked / 2));
}

// Draws a circle outline as 720 points half a degree apart, each rounded to the nearest pixel.
void circle(Image& image, double cx, double cy, double radius) {
    for (int a = 0; a < 720; ++a) {
        const double t = a * 3.14159265358979 / 360;
        image.set(static_cast<int>(std::lround(cx + radius * std::cos(t))),
                  static_cast<int>(std::lround(cy + radius * std::sin(t))), kBlack);
    }
}

// Paints a white staff with black lines at rows 20 to 60 and the head of column k at x = (k + 1) ·
// 345 / 18, drawn 5 pixels higher per degree from row 70. Degree 2, for example, sits at row 60 on
// the bottom line. skipHead leaves out one head.
Image staffPicture(const std::array<int, 16>& degrees, int skipHead = -1) {
    Image shot(720, 200, kBackground);
    const Area staff{360, 8, 345, 105};
    for (int y = 0; y < staff.height; ++y)
        for (int x = 0; x < staff.width; ++x)
            shot.set(staff.x + x, staff.y + y, Rgb{255, 255, 255});
    for (int row = 20; row <= 60; row += 10)
        for (int x = 0; x < staff.width; ++x)
            shot.set(staff.x + x, staff.y + row, kBlack);
    for (int k = 0; k < 16; ++k)
        if (k != skipHead)
            circle(shot, staff.x + (k + 1) * 345.0 / 18, staff.y + 70 - 5.0 * degrees[k], 5);
    return shot;
}

TEST(StaffCheck, ReadsEveryHead) {
    for (const auto& degrees : {kStartupDegrees, kStripeDegrees}) {
        const Image shot = staffPicture(degrees);
        const auto seen = readStaffDegrees(shot, Area{360, 8, 345, 105});
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(seen[k], degrees[k]) << "head " << k;
        EXPECT_EQ(countStaffLines(shot, Area{360, 8, 340, 100}), 5);
    }
}

TEST(StaffCheck, AMissingHeadIsNotRead) {
    const Image shot = staffPicture(kStripeDegrees, 3);
    const auto seen = readStaffDegrees(shot, Area{360, 8, 345, 105});
    // With head 3 missing, that column reads nothing, while the neighbouring column still reads
    // its own degree.
    EXPECT_FALSE(seen[3].has_value());
    EXPECT_EQ(seen[4], kStripeDegrees[4]);
}

TEST(ProfileCheck, BarsMatchTheProfile) {
    Profile profile;
    profile.altMin = 1000;
    profile.altMax = 1800;
    for (int i = 0; i <= 345; ++i)
        profile.samples.push_back(1000 + 100 * (i % 9));
    Image shot(400, 150, kBackground);
    const Area cross{8, 8, 340, 100};
    for (int x = 0; x < 345; ++x) {
        // The bar fills from `top` down to the bottom of the 105-row box; the pixels above it stay
        // blue.
        const double top = 105 - profile.barHeight(std::size_t(x), 105);
        for (int y = 0; y < 105; ++y)
            shot.set(cross.x + x, cross.y + y, y >= top ? kBarRed : kBlue);
    }
    EXPECT_TRUE(comparePixels(shot, cross, profileExpectation(&profile, 105)).mismatches.empty());
    // Without a profile the box is expected all blue, so the red bars must show up as mismatches.
    EXPECT_FALSE(comparePixels(shot, cross, profileExpectation(nullptr, 105)).mismatches.empty());
}

TEST(PpmImage, ReadsBinaryPpmWithComment) {
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("e2e-shot-" + std::to_string(::getpid()) + ".ppm");
    {
        // The stream lives in its own block, so the file is closed and flushed before readPpm
        // opens it.
        std::ofstream out(path, std::ios::binary);
        // A binary header with a comment line, 2 by 1 pixels and maxval 255, then three bytes per
        // pixel.
        out << "P6\n# written by a test\n2 1\n255\n";
        const unsigned char pixels[] = {1, 2, 3, 250, 251, 252};
        out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
    }
    Image image;
    std::string error;
    ASSERT_TRUE(readPpm(path.string(), image, error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(image.width(), 2);
    // Pixel (1, 0) must hold the last three bytes written.
    EXPECT_TRUE((image.at(1, 0) == Rgb{250, 251, 252}));
}

}  // namespace
}  // namespace e2e
