// How long the melody core takes from a 10,000-point track to its sixteen
// degrees, beside the melody of a diagonal selection over the track's box,
// both on the built-in alps terrain with the engine's lookup rule (truncated
// cells, -1 outside) and a map 345 and 690 pixels wide. The track winds up
// and down the Southern Alps like a long hike logged every few metres.
//
//   route_melody_bench [TERRAIN_DIR]   (default: this build's terrains)
//
// Prints the median of each in microseconds and their ratio.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gridfile/grid_format.h"
#include "melody/pitch_mapping.h"
#include "melody/route.h"
#include "tests/e2e/grid_file_terrain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 51;
constexpr int kTrackPoints = 10000;
const orolune::melody::LonLatBox kAlps{137.50, 34.46, 139.87, 36.95};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A winding track: a slow drift north-east with a wobble of a few hundred
// metres, 10,000 points some 5 m apart.
orolune::melody::RoutePoints windingTrack() {
    orolune::melody::RoutePoints track;
    for (int i = 0; i < kTrackPoints; ++i) {
        const double t = static_cast<double>(i) / kTrackPoints;
        track.push_back({138.10 + 0.35 * t + 0.004 * std::sin(i / 37.0),
                         35.50 + 0.25 * t + 0.003 * std::cos(i / 53.0)});
    }
    return track;
}

template <typename Work>
double medianMicroseconds(Work work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : OROLUNE_BUILTIN_TERRAIN_DIR;
    const std::string path = folder + "/alps/" + orolune::grid::kGridFileName;
    const auto terrain = e2e::GridFileTerrain::read(path);
    if (!terrain) {
        std::fprintf(stderr, "route_melody_bench: cannot read %s\n", path.c_str());
        return 1;
    }
    const orolune::melody::AltitudeLookup lookup = [&](double row, double column) {
        return terrain->altitude(row, column);
    };
    const orolune::melody::RoutePoints track = windingTrack();
    double west = 180, east = -180, south = 90, north = -90;
    for (const auto& point : track) {
        west = std::min(west, point.lon);
        east = std::max(east, point.lon);
        south = std::min(south, point.lat);
        north = std::max(north, point.lat);
    }
    const orolune::melody::View selection =
        orolune::melody::viewOfBox({west, south, east, north}, kAlps);

    std::printf("track of %d points, %.1f km, over the alps terrain; median of %d runs\n",
                kTrackPoints, orolune::melody::routeLengthKm(track), kRuns);
    std::printf("%-10s %16s %16s %8s\n", "map width", "route (us)", "diagonal (us)", "ratio");
    for (double xDotWidth : {345.0, 690.0}) {
        orolune::melody::Degrees routeDegrees{}, diagonalDegrees{};
        const double route = medianMicroseconds([&] {
            const auto profile = orolune::melody::sampleRoute(track, kAlps, xDotWidth, lookup);
            if (profile)
                routeDegrees = orolune::melody::melodyDegrees(profile->profile, xDotWidth,
                                                              orolune::melody::PitchMapping{});
        });
        const double diagonal = medianMicroseconds([&] {
            diagonalDegrees = orolune::melody::melodyFor(selection, xDotWidth, lookup).degrees;
        });
        std::printf("%-10.0f %16.1f %16.1f %8.2f\n", xDotWidth, route, diagonal, route / diagonal);
        std::printf("  route degrees:   ");
        for (int degree : routeDegrees)
            std::printf(" %d", degree);
        std::printf("\n  diagonal degrees:");
        for (int degree : diagonalDegrees)
            std::printf(" %d", degree);
        std::printf("\n");
    }
    return 0;
}
