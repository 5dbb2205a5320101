// A grid file read back answers as the terrain written into it, and a file
// that is no grid is refused.
#include "tests/e2e/grid_file_terrain.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include "tests/e2e/crafted_terrain.h"

namespace e2e {
namespace {

class GridFile : public testing::Test {
protected:
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("e2e-grid-" + std::to_string(::getpid()) + ".dat");
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(GridFile, AnswersAsTheTerrainWrittenIntoIt) {
    const CraftedTerrain crafted;
    ASSERT_TRUE(crafted.write(path.string()));
    const std::optional<GridFileTerrain> read = GridFileTerrain::read(path.string());
    ASSERT_TRUE(read);
    // The plateau, the stripes, no data, high ground, fractions, and both ends.
    const double points[][2] = {{0, 0},     {50.7, 700.2}, {800, 130},   {800, 1300.9},
                                {1700, 10}, {1700, 1000},  {1759, 1359}, {1759.5, 1359.5},
                                {-0.5, 3},  {-1, 0},       {1760, 0},    {0, 1360}};
    for (const auto& [row, column] : points)
        EXPECT_EQ(read->altitude(row, column), crafted.altitude(row, column))
            << "row " << row << ", column " << column;
}

TEST_F(GridFile, RefusesWhatIsNoGrid) {
    EXPECT_FALSE(GridFileTerrain::read(path.string())) << "a missing file";
    std::ofstream(path, std::ios::binary) << "short";
    EXPECT_FALSE(GridFileTerrain::read(path.string())) << "a file of 5 bytes";
}

}  // namespace
}  // namespace e2e
