#include "tools/terrain/command_line.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "tools/terrain/grid_shape.h"

namespace orolune::terrain {
namespace {

std::optional<double> parseNumber(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::variant<CommandLine, HelpRequested, UsageError> parseCommandLine(
    const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return HelpRequested{};
        }
        if (argument == "--quiet" || argument == "-q") {
            line.quiet = true;
            continue;
        }
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            positional.insert(positional.end(), arguments.begin() + static_cast<long>(i) + 1,
                              arguments.end());
            break;
        }

        std::string name = argument;
        std::optional<std::string> value;
        if (auto equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--box" && name != "--sea-level" && name != "--clip" && name != "--variable") {
            return UsageError{"unknown option " + name};
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return UsageError{name + " needs a value"};
            }
            value = arguments[++i];
        }

        if (name == "--box") {
            line.request.box = parseGeoBox(*value);
            if (!line.request.box) {
                return UsageError{
                    "--box wants WEST,SOUTH,EAST,NORTH in degrees with west < east and south < "
                    "north, not \"" +
                    *value + "\""};
            }
        } else if (name == "--sea-level") {
            auto level = parseNumber(*value);
            if (!level) {
                return UsageError{"--sea-level wants a number of metres, not \"" + *value + "\""};
            }
            line.request.encoding.seaLevel = *level;
        } else if (name == "--clip") {
            auto limit = parseNumber(*value);
            if (!limit || *limit < 0 || *limit > kHighestAltitude || *limit != std::floor(*limit)) {
                return UsageError{"--clip wants whole metres from 0 to 65534, not \"" + *value +
                                  "\""};
            }
            line.request.encoding.clipAbove = static_cast<std::uint16_t>(*limit);
        } else {
            if (value->empty()) {
                return UsageError{"--variable wants a name"};
            }
            line.request.variable = *value;
        }
    }
    if (positional.size() != 2) {
        return UsageError{positional.size() < 2 ? "give an elevation raster and an output path"
                                                : "too many arguments: \"" + positional[2] + "\""};
    }
    line.request.source = positional[0];
    line.request.output = positional[1];
    return line;
}

std::string usageText(const std::string& programName) {
    return "Usage: " + programName + R"( [options] SOURCE OUTPUT

Makes an Orolune elevation grid (1360 x 1760 cells, unsigned 16-bit
little-endian metres, row 0 north, 0xFFFF for sea) from any elevation raster
GDAL reads: GeoTIFF, SRTM .hgt, netCDF, ... SOURCE is a path or a GDAL
subdataset name such as NETCDF:"etopo5.cdf":ROSE.

Options:
  --box W,S,E,N     longitude/latitude box in degrees to cover
                    (default: the raster's whole extent)
  --sea-level M     altitudes at or below M metres are sea (default 0)
  --clip M          write altitudes above M metres as M (e.g. 3999)
  --variable NAME   the variable to read from a file that holds several
  -q, --quiet       no progress line and no summary
  -h, --help        show this text

The grid is written to a temporary file and renamed to OUTPUT only when
complete; on any error OUTPUT is left as it was.
Exit status: 0 done, 1 refused (nothing written), 2 bad arguments.
)";
}

}  // namespace orolune::terrain
