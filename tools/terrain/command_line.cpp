/*
 * Builds the terrain converter's option table around a CommandLine, so that each option's apply
 * lambda writes straight into it, then reads the arguments and takes the two operands as source
 * and output. parseCommandLine and usageText build the table the same way; usageText passes a
 * throwaway CommandLine and help flag that nothing reads afterwards. The table applies options in
 * order, so the operand count is checked only once every option has been accepted.
 */
#include "tools/terrain/command_line.h"

#include <cmath>
#include <optional>

#include "common/text.h"
#include "gridfile/grid_format.h"
#include "tools/options/option_table.h"

namespace orolune::terrain {

namespace {

using options::Option;
using options::OptionTable;

Outcome<> applyBox(const std::string& value, CommandLine& line) {
    line.request.box = parseGeoBox(value);
    if (!line.request.box)
        return refuse(
            "--box wants WEST,SOUTH,EAST,NORTH in degrees with south < north "
            "(west east of east crosses 180°), not \"" +
            value + "\"");
    return done();
}

Outcome<> applySeaLevel(const std::string& value, CommandLine& line) {
    const auto level = text::parseNumber(value);
    if (!level)
        return refuse("--sea-level wants a number of metres, not \"" + value + "\"");
    line.request.encoding.seaLevel = *level;
    return done();
}

Outcome<> applyClip(const std::string& value, CommandLine& line) {
    const auto limit = text::parseNumber(value);
    // Refuses non-numbers, negatives, fractions and anything above the cell's highest altitude:
    // 3999 is taken, while 3999.5 and -1 are not.
    if (!limit || *limit < 0 || *limit > grid::kHighestAltitude || *limit != std::floor(*limit))
        return refuse("--clip wants whole metres from 0 to 65534, not \"" + value + "\"");
    // The cast is exact because the check above leaves only whole numbers in range.
    line.request.encoding.clipAbove = static_cast<std::uint16_t>(*limit);
    return done();
}

Outcome<> applyVariable(const std::string& value, CommandLine& line) {
    if (value.empty())
        return refuse("--variable wants a name");
    line.request.variable = value;
    return done();
}

// The converter's options, applied to `line`; --help sets `help`.
OptionTable optionTable(CommandLine& line, bool& help) {
    // The lambdas hold `line` and `help` by reference, so the table must not outlive them; both
    // callers use it as a temporary within the same function.
    return OptionTable({
        {.name = "--box",
         .placeholder = "WEST,SOUTH,EAST,NORTH",
         .help = "longitude/latitude box in degrees to cover (default: the raster's whole "
                 "extent); WEST east of EAST crosses 180 degrees: 179,-1,-179,1 is 179..181",
         .apply = [&line](const std::string& value) { return applyBox(value, line); }},
        {.name = "--sea-level",
         .placeholder = "M",
         .help = "altitudes at or below M metres are sea (default 0)",
         .apply = [&line](const std::string& value) { return applySeaLevel(value, line); }},
        {.name = "--clip",
         .placeholder = "M",
         .help = "write altitudes above M metres as M (e.g. 3999)",
         .apply = [&line](const std::string& value) { return applyClip(value, line); }},
        {.name = "--variable",
         .placeholder = "NAME",
         .help = "the variable to read from a file that holds several",
         .apply = [&line](const std::string& value) { return applyVariable(value, line); }},
        {.name = "--quiet",
         .help = "no progress line and no summary",
         .apply = [&line](const std::string&) -> Outcome<> {
             line.quiet = true;
             return done();
         },
         .alias = "-q"},
        {.name = "--help",
         .help = "show this text",
         .apply = [&help](const std::string&) -> Outcome<> {
             help = true;
             return done();
         },
         .alias = "-h",
         .endsReading = true,
         .inSynopsis = false},
    });
}

Outcome<> takePositional(const std::vector<std::string>& positional, CommandLine& line) {
    // Exactly two operands are wanted: with "a b c" the refusal names the first extra one, "c".
    if (positional.size() != 2) {
        return refuse(positional.size() < 2 ? "give an elevation raster and an output path"
                                            : "too many arguments: \"" + positional[2] + "\"",
                      kExitBadArguments);
    }
    line.request.source = positional[0];
    line.request.output = positional[1];
    return done();
}

}  // namespace

Outcome<ParsedArguments> parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool help = false;
    const auto read = optionTable(line, help).read(arguments);
    // A refusal from the table already carries exit status 2 and its reason, so it is passed on as
    // it stands.
    if (!read)
        return read.refusal();
    // Checked before the operands, so a bare --help with no SOURCE or OUTPUT shows the usage
    // instead of being refused.
    if (help)
        return ParsedArguments{HelpRequested{}};
    if (auto taken = takePositional(read->operands, line); !taken)
        return taken.refusal();
    return ParsedArguments{std::move(line)};
}

std::string usageText(const std::string& programName) {
    // The table needs something to apply options to, but usage only reads names, placeholders and
    // help, so these are never written.
    CommandLine unused;
    bool help = false;
    return optionTable(unused, help)
        .usage({
            .program = programName,
            .forms = {"[--box] [--sea-level] [--clip] [--variable] [--quiet] SOURCE OUTPUT"},
            .description = R"(Makes an Orolune elevation grid (1360 x 1760 cells, unsigned 16-bit
little-endian metres, row 0 north, 0xFFFF for sea) from any elevation raster
GDAL reads: GeoTIFF, SRTM .hgt, netCDF, ... SOURCE is a path or a GDAL
subdataset name such as NETCDF:"etopo5.cdf":ROSE.
)",
            .notes = R"(Beside OUTPUT goes its ENVI header (out.dat -> out.hdr), which tells GDAL
and GIS programs where the grid lies. Both are written to temporary files
and renamed into place only when complete, the header first; on any error
both are left as they were. OUTPUT and its header must each be a regular
file or not exist (links are followed), and neither may be one of the
raster's own files.
Exit status: 0 done, 1 refused (nothing written), 2 bad arguments.
)",
        });
}

}  // namespace orolune::terrain
