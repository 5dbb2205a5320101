/*
 * Checks two parsers of the terrain converter. parseGeoBox reads "west,south,east,north" text into
 * a GeoBox. parseCommandLine yields either a CommandLine (the conversion request plus a quiet
 * flag) or HelpRequested. A failed parse tests false and carries reason() and exitStatus().
 * Options may be given as separate words or joined with "=", before or among the two positional
 * paths.
 */
#include "tools/terrain/command_line.h"

#include <gtest/gtest.h>

namespace orolune::terrain {
namespace {

TEST(GeoBoxParsingTest, ReadsFourEdges) {
    auto box = parseGeoBox("129.5,30.8,142.55,44.2");
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, 129.5);
    EXPECT_DOUBLE_EQ(box->south, 30.8);
    EXPECT_DOUBLE_EQ(box->east, 142.55);
    EXPECT_DOUBLE_EQ(box->north, 44.2);
}

TEST(GeoBoxParsingTest, ReadsNegativeEdges) {
    auto box = parseGeoBox("-10,-45.5,-5,-40");
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, -10);
    EXPECT_DOUBLE_EQ(box->south, -45.5);
}

// When west lies east of east, the box wraps over the antimeridian and east is stored plus 360. So
// "179,-1,-179,1" and "179,-1,181,1" both give east 181, and "3,2,1,4" gives east 361, a width of
// 358 degrees.
TEST(GeoBoxParsingTest, WestEastOfEastCrosses180Degrees) {
    for (const char* text : {"179,-1,-179,1", "179,-1,181,1"}) {
        auto box = parseGeoBox(text);
        ASSERT_TRUE(box) << text;
        EXPECT_DOUBLE_EQ(box->west, 179) << text;
        EXPECT_DOUBLE_EQ(box->east, 181) << text;
    }
    auto wide = parseGeoBox("3,2,1,4");
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(wide->width(), 358);
}

class BadGeoBoxTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadGeoBoxTest, IsRejected) { EXPECT_FALSE(parseGeoBox(GetParam())) << GetParam(); }

// Rejected: wrong field counts, empty or non-numeric fields, trailing characters, south north of
// north, zero width, latitude beyond 90 degrees, a box wider than 360 degrees, and NaN.
INSTANTIATE_TEST_SUITE_P(Cases, BadGeoBoxTest,
                         ::testing::Values("", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,,3,4",
                                           "1,2,3,4x",
                                           "1,4,3,2",       // south north of north
                                           "1,2,1,4",       // no width
                                           "1,-95,3,4",     // beyond the pole
                                           "-200,0,200,1",  // wider than the earth
                                           "nan,2,3,4"));

// With only the two paths given, box and variable stay unset, sea level is 0, there is no clip and
// quiet is off.
TEST(CommandLineTest, TakesSourceAndOutputWithDefaults) {
    auto parsed = parseCommandLine({"in.tif", "out.dat"});
    ASSERT_TRUE(parsed) << parsed.reason();
    ASSERT_TRUE(std::holds_alternative<CommandLine>(*parsed));
    const auto& line = std::get<CommandLine>(*parsed);
    EXPECT_EQ(line.request.source, "in.tif");
    EXPECT_EQ(line.request.output, "out.dat");
    EXPECT_FALSE(line.request.box);
    EXPECT_FALSE(line.request.variable);
    EXPECT_DOUBLE_EQ(line.request.encoding.seaLevel, 0.0);
    EXPECT_FALSE(line.request.encoding.clipAbove);
    EXPECT_FALSE(line.quiet);
}

// Both lists must give the same request, so option order and the "--name value" and "--name=value"
// spellings make no difference; -q equals --quiet.
TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    for (const auto& arguments :
         {std::vector<std::string>{"--box", "1,2,3,4", "--sea-level", "-5", "--clip", "3999",
                                   "--variable", "ROSE", "-q", "in.nc", "out.dat"},
          std::vector<std::string>{"in.nc", "--box=1,2,3,4", "--sea-level=-5", "--clip=3999",
                                   "--variable=ROSE", "--quiet", "out.dat"}}) {
        auto parsed = parseCommandLine(arguments);
        ASSERT_TRUE(parsed) << parsed.reason();
        ASSERT_TRUE(std::holds_alternative<CommandLine>(*parsed));
        const auto& line = std::get<CommandLine>(*parsed);
        EXPECT_EQ(line.request.source, "in.nc");
        EXPECT_EQ(line.request.output, "out.dat");
        ASSERT_TRUE(line.request.box);
        EXPECT_DOUBLE_EQ(line.request.box->east, 3);
        EXPECT_DOUBLE_EQ(line.request.encoding.seaLevel, -5);
        EXPECT_EQ(line.request.encoding.clipAbove, std::optional<std::uint16_t>(3999));
        EXPECT_EQ(line.request.variable, std::optional<std::string>("ROSE"));
        EXPECT_TRUE(line.quiet);
    }
}

// After "--" every word is positional, so a source named with leading dashes is not taken for an
// option.
TEST(CommandLineTest, TakesADashedSourceAfterDoubleDash) {
    auto parsed = parseCommandLine({"--", "--odd-name.tif", "out.dat"});
    ASSERT_TRUE(parsed) << parsed.reason();
    ASSERT_TRUE(std::holds_alternative<CommandLine>(*parsed));
    EXPECT_EQ(std::get<CommandLine>(*parsed).request.source, "--odd-name.tif");
}

// -h or --help gives HelpRequested even when the paths are missing or other arguments come first.
TEST(CommandLineTest, HelpWins) {
    for (const auto& arguments : {std::vector<std::string>{"in.tif", "--help"}, {"-h"}}) {
        const auto parsed = parseCommandLine(arguments);
        ASSERT_TRUE(parsed) << parsed.reason();
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(*parsed));
    }
}

// One bad argument list, and text that the failure reason must contain.
struct UsageErrorCase {
    std::vector<std::string> arguments;
    const char* mentions;

    friend void PrintTo(const UsageErrorCase& c, std::ostream* os) {
        for (const std::string& argument : c.arguments) {
            *os << "'" << argument << "' ";
        }
    }
};

class CommandLineUsageErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineUsageErrorTest, ExplainsTheMistake) {
    auto parsed = parseCommandLine(GetParam().arguments);
    ASSERT_FALSE(parsed);
    // The reason must quote the mistake, such as the surplus path "c" or the unknown option's
    // name; every usage error shares one exit status.
    EXPECT_NE(parsed.reason().find(GetParam().mentions), std::string::npos) << parsed.reason();
    EXPECT_EQ(parsed.exitStatus(), kExitBadArguments) << "bad arguments";
}

// Rows cover missing paths, a third path, an unknown option, an option with no value, and values
// that fail: a clip of -1, of 65535 or with a fraction, and an empty --variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsageErrorTest,
    ::testing::Values(UsageErrorCase{{}, "output path"}, UsageErrorCase{{"in.tif"}, "output path"},
                      UsageErrorCase{{"a", "b", "c"}, "\"c\""},
                      UsageErrorCase{{"--frobnicate", "a", "b"}, "--frobnicate"},
                      UsageErrorCase{{"a", "b", "--box"}, "needs a value"},
                      UsageErrorCase{{"--box", "1,2", "a", "b"}, "--box"},
                      UsageErrorCase{{"--sea-level", "low", "a", "b"}, "--sea-level"},
                      UsageErrorCase{{"--clip", "-1", "a", "b"}, "--clip"},
                      UsageErrorCase{{"--clip", "65535", "a", "b"}, "--clip"},
                      UsageErrorCase{{"--clip", "3999.5", "a", "b"}, "--clip"},
                      UsageErrorCase{{"--variable=", "a", "b"}, "--variable"}));

}  // namespace
}  // namespace orolune::terrain
