#include "tools/terrain/command_line.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/text.h"
#include "gridfile/grid_format.h"

namespace orolune::terrain {

namespace {

const char* const kOptionsWithValue[] = {"--box", "--sea-level", "--clip", "--variable"};

bool takesValue(const std::string& name) {
    for (const char* option : kOptionsWithValue) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

// Bad arguments, with what is wrong.
Refusal badArguments(std::string reason) { return refuse(std::move(reason), kExitBadArguments); }

// Applies one option and its value to the line; refused when the value does
// not fit.
Outcome<> applyOption(const std::string& name, const std::string& value, CommandLine& line) {
    if (name == "--box") {
        line.request.box = parseGeoBox(value);
        if (!line.request.box) {
            return badArguments(
                "--box wants WEST,SOUTH,EAST,NORTH in degrees with south < north "
                "(west east of east crosses 180°), not \"" +
                value + "\"");
        }
    } else if (name == "--sea-level") {
        auto level = text::parseNumber(value);
        if (!level) {
            return badArguments("--sea-level wants a number of metres, not \"" + value + "\"");
        }
        line.request.encoding.seaLevel = *level;
    } else if (name == "--clip") {
        auto limit = text::parseNumber(value);
        if (!limit || *limit < 0 || *limit > grid::kHighestAltitude ||
            *limit != std::floor(*limit)) {
            return badArguments("--clip wants whole metres from 0 to 65534, not \"" + value + "\"");
        }
        line.request.encoding.clipAbove = static_cast<std::uint16_t>(*limit);
    } else if (value.empty()) {
        return badArguments("--variable wants a name");
    } else {
        line.request.variable = value;
    }
    return done();
}

// Reads the option at arguments[i] ("--name value" or "--name=value"),
// moving i past its value.
Outcome<> readOption(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line) {
    const std::string& argument = arguments[i];
    std::string name = argument;
    std::optional<std::string> value;
    if (auto equals = argument.find('='); equals != std::string::npos) {
        name = argument.substr(0, equals);
        value = argument.substr(equals + 1);
    }
    if (!takesValue(name)) {
        return badArguments("unknown option " + name);
    }
    if (!value) {
        if (i + 1 >= arguments.size()) {
            return badArguments(name + " needs a value");
        }
        value = arguments[++i];
    }
    return applyOption(name, *value, line);
}

Outcome<> takePositional(const std::vector<std::string>& positional, CommandLine& line) {
    if (positional.size() != 2) {
        return badArguments(positional.size() < 2
                                ? "give an elevation raster and an output path"
                                : "too many arguments: \"" + positional[2] + "\"");
    }
    line.request.source = positional[0];
    line.request.output = positional[1];
    return done();
}

bool isHelp(const std::string& argument) { return argument == "-h" || argument == "--help"; }

}  // namespace

Outcome<ParsedArguments> parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (isHelp(argument)) {
            return ParsedArguments{HelpRequested{}};
        } else if (argument == "--quiet" || argument == "-q") {
            line.quiet = true;
        } else if (argument == "--") {
            positional.insert(positional.end(), arguments.begin() + static_cast<long>(i) + 1,
                              arguments.end());
            break;
        } else if (argument.rfind("--", 0) == 0) {
            if (auto read = readOption(arguments, i, line); !read) {
                return read.refusal();
            }
        } else {
            positional.push_back(argument);
        }
    }
    if (auto taken = takePositional(positional, line); !taken) {
        return taken.refusal();
    }
    return ParsedArguments{std::move(line)};
}

std::string usageText(const std::string& programName) {
    return "Usage: " + programName + R"( [options] SOURCE OUTPUT

Makes an Orolune elevation grid (1360 x 1760 cells, unsigned 16-bit
little-endian metres, row 0 north, 0xFFFF for sea) from any elevation raster
GDAL reads: GeoTIFF, SRTM .hgt, netCDF, ... SOURCE is a path or a GDAL
subdataset name such as NETCDF:"etopo5.cdf":ROSE.

Options:
  --box W,S,E,N     longitude/latitude box in degrees to cover
                    (default: the raster's whole extent); W east of E
                    crosses 180 degrees: 179,-1,-179,1 is 179..181
  --sea-level M     altitudes at or below M metres are sea (default 0)
  --clip M          write altitudes above M metres as M (e.g. 3999)
  --variable NAME   the variable to read from a file that holds several
  -q, --quiet       no progress line and no summary
  -h, --help        show this text

Beside OUTPUT goes its ENVI header (out.dat -> out.hdr), which tells GDAL
and GIS programs where the grid lies. Both are written to temporary files
and renamed into place only when complete, the header first; on any error
both are left as they were. OUTPUT and its header must each be a regular
file or not exist (links are followed), and neither may be one of the
raster's own files.
Exit status: 0 done, 1 refused (nothing written), 2 bad arguments.
)";
}

}  // namespace orolune::terrain
