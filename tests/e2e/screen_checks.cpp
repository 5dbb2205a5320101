#include "tests/e2e/screen_checks.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace e2e {
namespace {

bool dark(Rgb c) { return c.r < 100 && c.g < 100 && c.b < 100; }

std::string rgbText(Rgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

// Any dark pixel within one pixel of a point on the screen.
bool darkNear(const Image& shot, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (shot.contains(x + dx, y + dy) && dark(shot.at(x + dx, y + dy)))
                return true;
    return false;
}

constexpr int kStaffWidth = 345;

double headCentreX(int k) { return (k + 1) * double(kStaffWidth) / 18; }
double headCentreY(int degree) { return 70 - 5.0 * degree; }

// A circle of radius 5 centred at a note position: eight points of its ring
// at 30 and 60 degrees off the horizontal, which no staff line crosses (a
// head's centre lies on a line or halfway between two, five rows apart).
// A point counts if a pixel beside it on its row is dark; a head next to
// this position touches at most a few of the points.
bool headAt(const Image& shot, const Area& staff, int k, int degree) {
    const double cx = staff.x + headCentreX(k), cy = staff.y + headCentreY(degree);
    int onRing = 0;
    for (int angle : {30, 60, 120, 150, 210, 240, 300, 330}) {
        const double radians = angle * std::numbers::pi / 180;
        const int x = static_cast<int>(std::lround(cx + 5 * std::cos(radians)));
        const int y = static_cast<int>(std::lround(cy + 5 * std::sin(radians)));
        bool hit = false;
        for (int dx = -1; dx <= 1; ++dx)
            hit = hit || (shot.contains(x + dx, y) && dark(shot.at(x + dx, y)));
        onRing += hit;
    }
    // Nothing dark inside, just off the centre row (a staff line may cross the
    // centre): an outline, not a blot or a text.
    const int x = static_cast<int>(std::lround(cx)), y = static_cast<int>(std::lround(cy));
    return onRing >= 7 && !dark(shot.at(x, y - 2)) && !dark(shot.at(x, y + 2));
}

}  // namespace

std::string PixelReport::describe(const std::string& what, std::size_t listed) const {
    char head[160];
    std::snprintf(head, sizeof head, "%s: %zu of %d checked pixels differ", what.c_str(),
                  mismatches.size(), checked);
    std::string text = head;
    for (std::size_t i = 0; i < mismatches.size() && i < listed; ++i) {
        const Mismatch& m = mismatches[i];
        char line[120];
        std::snprintf(line, sizeof line, "\n  pixel (%d,%d) is %s, expected %s", m.x, m.y,
                      rgbText(m.seen).c_str(), rgbText(m.expected).c_str());
        text += line;
    }
    return text;
}

PixelReport comparePixels(const Image& shot, const Area& area, const PixelExpectation& expect,
                          int step) {
    PixelReport report;
    for (int y = 0; y < area.height; y += step)
        for (int x = 0; x < area.width; x += step) {
            const std::optional<Rgb> want = expect(x, y);
            if (!want)
                continue;
            ++report.checked;
            const int sx = area.x + x, sy = area.y + y;
            const Rgb seen = shot.contains(sx, sy) ? shot.at(sx, sy) : Rgb{};
            if (!shot.contains(sx, sy) || !(seen == *want))
                report.mismatches.push_back({x, y, seen, *want});
        }
    return report;
}

Area findArea(const Image& shot, const Area& nominal, int radius, const PixelExpectation& expect,
              int step) {
    Area best = nominal;
    std::ptrdiff_t bestAgreeing = -1;
    int bestDistance = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            Area candidate = nominal;
            candidate.x += dx;
            candidate.y += dy;
            const PixelReport r = comparePixels(shot, candidate, expect, step);
            const std::ptrdiff_t agreeing = r.checked - std::ptrdiff_t(r.mismatches.size());
            // On a tie the place nearer the nominal one wins.
            const int distance = dx * dx + dy * dy;
            if (agreeing > bestAgreeing || (agreeing == bestAgreeing && distance < bestDistance))
                best = candidate, bestAgreeing = agreeing, bestDistance = distance;
        }
    return best;
}

PixelExpectation mapExpectation(const AltitudeSource& grid, const View& view, const MapSize& size,
                                int width, int height, bool diagonalShown, int margin) {
    const int pad = margin;
    auto colours = std::make_shared<std::vector<Rgb>>();
    const int w = width + 2 * pad, h = height + 2 * pad;
    colours->reserve(std::size_t(w) * h);
    for (int y = -pad; y < height + pad; ++y)
        for (int x = -pad; x < width + pad; ++x)
            colours->push_back(expectedMapPixel(grid, view, size, x, y));
    return [=](int x, int y) -> std::optional<Rgb> {
        const auto at = [&](int px, int py) {
            return (*colours)[std::size_t(py + pad) * w + (px + pad)];
        };
        const Rgb centre = at(x, y);
        for (int dy = -pad; dy <= pad; ++dy)
            for (int dx = -pad; dx <= pad; ++dx)
                if (!(at(x + dx, y + dy) == centre))
                    return std::nullopt;
        if (diagonalShown) {
            // Distance from the line through (0, 0) and the box's far corner.
            const double dist =
                std::fabs(size.yDots * x - size.xDots * y) / std::hypot(size.xDots, size.yDots);
            if (dist < 4)
                return std::nullopt;
        }
        return centre;
    };
}

PixelExpectation profileExpectation(const Profile* profile, int boxHeight) {
    return [=](int x, int y) -> std::optional<Rgb> {
        if (!profile)
            return kBlue;
        if (std::size_t(x) >= profile->samples.size())
            return std::nullopt;
        const double top = boxHeight - profile->barHeight(std::size_t(x), boxHeight);
        if (y <= top - 2)
            return kBlue;
        if (y >= top + 2)
            return kBarRed;
        return std::nullopt;
    };
}

std::array<std::optional<int>, 16> readStaffDegrees(const Image& shot, const Area& staff) {
    std::array<std::optional<int>, 16> degrees;
    for (int k = 0; k < 16; ++k) {
        int found = 0;
        // Every position a head can take inside the box, the spaces below the staff included.
        for (int degree = -3; degree <= 12; ++degree) {
            if (headAt(shot, staff, k, degree)) {
                ++found;
                degrees[k] = degree;
            }
        }
        if (found != 1)
            degrees[k].reset();
    }
    return degrees;
}

int countStaffLines(const Image& shot, const Area& staff) {
    int lines = 0;
    for (int row = 20; row <= 60; row += 10) {
        int darkPixels = 0;
        for (int x = 0; x < staff.width; ++x)
            if (darkNear(shot, staff.x + x, staff.y + row))
                ++darkPixels;
        if (darkPixels >= staff.width * 9 / 10)
            ++lines;
    }
    return lines;
}

}  // namespace e2e
