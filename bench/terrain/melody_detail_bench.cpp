// Prints, for drags over regions of the Japanese Alps a third to half a
// degree across, the sixteen degrees of the melody on the built-in terrains
// japan (5 arc-minutes) and alps (30 arc-seconds): how many distinct degrees
// and how many changes of direction each melody has.
//
//   melody_detail_bench [TERRAIN_DIR]   (default: this build's terrains)

#include <cstdio>
#include <set>
#include <span>
#include <string>

#include "gridfile/grid_format.h"
#include "tests/e2e/grid_file_terrain.h"
#include "tests/e2e/profile_model.h"

namespace {

using namespace e2e;

struct Box {
    double west, south, east, north;
};

struct Terrain {
    const char* name;
    Box box;  // where the terrain's grid lies
};

struct Region {
    const char* name;
    Box box;
};

const Terrain kTerrains[] = {{"japan", {129.5, 30.8, 142.55, 44.2}},
                             {"alps", {137.50, 34.46, 139.87, 36.95}}};

const Region kRegions[] = {
    {"Northern Alps, Yarigatake-Hotaka", {137.55, 36.15, 137.95, 36.55}},
    {"Norikura and the Hida side", {137.50, 35.95, 137.90, 36.30}},
    {"Central Alps, Kiso-Komagatake", {137.65, 35.60, 138.00, 35.95}},
    {"Southern Alps, Kita-dake", {138.05, 35.45, 138.45, 35.85}},
    {"Yatsugatake", {138.20, 35.85, 138.50, 36.15}},
    {"Mt Fuji", {138.55, 35.20, 138.90, 35.55}},
};

// The view after a drag from the region's north-west corner to its
// south-east corner, in the grid's cells.
View viewOf(const Region& region, const Terrain& terrain) {
    const Box& g = terrain.box;
    const double columnsPerDegree = orolune::grid::kColumns / (g.east - g.west);
    const double rowsPerDegree = orolune::grid::kRows / (g.north - g.south);
    return {(region.box.west - g.west) * columnsPerDegree,
            (g.north - region.box.north) * rowsPerDegree,
            (region.box.east - g.west) * columnsPerDegree,
            (g.north - region.box.south) * rowsPerDegree};
}

int directionChanges(std::span<const int> degrees) {
    int changes = 0, lastStep = 0;
    for (std::size_t k = 1; k < degrees.size(); ++k) {
        const int step = degrees[k] - degrees[k - 1];
        if (step == 0)
            continue;
        if (lastStep != 0 && (step > 0) != (lastStep > 0))
            ++changes;
        lastStep = step;
    }
    return changes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : OROLUNE_BUILTIN_TERRAIN_DIR;
    std::printf("%-34s %-6s %-48s %8s %7s\n", "region", "grid", "degrees", "distinct", "turns");
    for (const Region& region : kRegions) {
        for (const Terrain& terrain : kTerrains) {
            const auto grid = GridFileTerrain::read(folder + "/" + terrain.name + "/" +
                                                    orolune::grid::kGridFileName);
            if (!grid) {
                std::fprintf(stderr, "cannot read the terrain %s in %s\n", terrain.name,
                             folder.c_str());
                return 1;
            }
            const MapSize size;
            const auto degrees =
                melodyDegrees(diagonalProfile(*grid, viewOf(region, terrain), size), size);
            std::string text;
            for (int d : degrees)
                text += std::to_string(d) + " ";
            std::printf("%-34s %-6s %-48s %8zu %7d\n", region.name, terrain.name, text.c_str(),
                        std::set<int>(degrees.begin(), degrees.end()).size(),
                        directionChanges(degrees));
        }
    }
    return 0;
}
