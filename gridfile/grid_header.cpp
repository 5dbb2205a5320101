#include "gridfile/grid_header.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "common/text.h"
#include "gridfile/grid_format.h"

namespace orolune::grid {
namespace {

// ENVI's code for unsigned 16-bit integers; byte order 0 is little-endian.
constexpr int kEnviUnsigned16 = 12;
// Far more than any header this grid needs: a larger file is not one.
constexpr std::uintmax_t kLargestHeader = 64 * 1024;
// The fields that tie a header to its grid; GDAL keeps fields it does not
// know as the header's metadata.
constexpr const char* kGridBytesField = "grid file bytes";
constexpr const char* kGridCrcField = "grid file crc32";
// The altitudes the converter found, for the absolute pitch mapping.
constexpr const char* kLowestAltitudeField = "lowest altitude";
constexpr const char* kHighestAltitudeField = "highest altitude";
// How far rounding may carry a box's computed edge past the limits.
constexpr double kEdgeSlack = 1e-9;

// Every digit, so that the box reads back exactly.
std::string number(double value) { return text::significant(value, 17); }

std::string crcText(std::uint32_t crc) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(crc));
    return text;
}

std::string trimmed(const std::string& text) {
    auto first =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) {
                    return std::isspace(c);
                }).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "key = value" lines; a value in braces may run over several lines.
std::optional<std::map<std::string, std::string>> headerFields(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || trimmed(line) != "ENVI") {
        return std::nullopt;
    }
    std::map<std::string, std::string> fields;
    while (std::getline(lines, line)) {
        auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = lowered(trimmed(line.substr(0, equals)));
        std::string value = trimmed(line.substr(equals + 1));
        if (!value.empty() && value.front() == '{') {
            while (value.find('}') == std::string::npos && std::getline(lines, line)) {
                value += " " + trimmed(line);
            }
            if (value.find('}') == std::string::npos) {
                return std::nullopt;
            }
            value = trimmed(value.substr(1, value.find('}') - 1));
        }
        fields[key] = value;
    }
    return fields;
}

std::optional<double> parseNumber(const std::string& text) {
    return text::parseNumber(trimmed(text));
}

// A whole text read as an unsigned number: decimal, or hexadecimal after "0x".
std::optional<std::uintmax_t> parseCount(const std::string& text) {
    const std::string clean = trimmed(text);
    if (clean.empty() || !std::isxdigit(static_cast<unsigned char>(clean.front()))) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(clean.c_str(), &end, 0);
    if (errno != 0 || end != clean.c_str() + clean.size()) {
        return std::nullopt;
    }
    return value;
}

bool fieldIs(const std::map<std::string, std::string>& fields, const std::string& key,
             double expected, bool requiredField = true) {
    auto found = fields.find(key);
    if (found == fields.end()) {
        return !requiredField;
    }
    auto value = parseNumber(found->second);
    return value && *value == expected;
}

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        parts.push_back(trimmed(part));
    }
    return parts;
}

// Why a box made from a header cannot be a grid's place on the earth, or
// nothing when it can.
std::optional<std::string> boxProblem(const GeoBox& box) {
    for (double edge : {box.west, box.south, box.east, box.north}) {
        if (!std::isfinite(edge)) {
            return "its box is not finite";
        }
    }
    if (box.west < -360 - kEdgeSlack || box.east > 360 + kEdgeSlack ||
        box.south < -90 - kEdgeSlack || box.north > 90 + kEdgeSlack) {
        return "its box lies beyond 360 degrees of longitude or 90 degrees of latitude";
    }
    if (!(box.east > box.west) || !(box.north > box.south)) {
        return "its box has no width or no height";
    }
    return std::nullopt;
}

// The box of the "map info" field: {projection, reference column, reference
// row, its longitude, its latitude, cell width, cell height, datum, units...};
// reference pixel (1, 1) is the outer corner of the first cell.
Outcome<GeoBox> mapBox(const std::map<std::string, std::string>& fields) {
    auto mapInfo = fields.find("map info");
    if (mapInfo == fields.end()) {
        return refuse("it has no map info");
    }
    std::vector<std::string> parts = commaSeparated(mapInfo->second);
    if (parts.size() < 7 || lowered(parts[0]) != "geographic lat/lon") {
        return refuse("its map is not in longitude and latitude");
    }
    for (std::size_t i = 7; i < parts.size(); ++i) {
        if (lowered(parts[i]).rfind("rotation", 0) == 0) {
            auto equals = parts[i].find('=');
            auto angle = equals == std::string::npos ? std::nullopt
                                                     : parseNumber(parts[i].substr(equals + 1));
            if (!angle || *angle != 0) {
                return refuse("its map is rotated");
            }
        }
    }
    double values[6];
    for (int i = 0; i < 6; ++i) {
        auto value = parseNumber(parts[static_cast<std::size_t>(i) + 1]);
        if (!value) {
            return refuse("its map info holds something other than numbers");
        }
        values[i] = *value;
    }
    const double referenceColumn = values[0], referenceRow = values[1];
    const double longitude = values[2], latitude = values[3];
    const double cellWidth = values[4], cellHeight = values[5];
    // A cell too small to be a normal number gives a box of no size.
    if (!(cellWidth > 0) || !(cellHeight > 0) || !std::isnormal(cellWidth) ||
        !std::isnormal(cellHeight)) {
        return refuse("its box has no width or no height");
    }
    GeoBox box{};
    box.west = longitude - (referenceColumn - 1) * cellWidth;
    box.north = latitude + (referenceRow - 1) * cellHeight;
    box.east = box.west + cellWidth * kColumns;
    box.south = box.north - cellHeight * kRows;
    if (auto problem = boxProblem(box)) {
        return refuse(*problem);
    }
    return box;
}

// The grid the header was written for: none when it does not say.
Outcome<std::optional<GridFingerprint>> recordedGrid(
    const std::map<std::string, std::string>& fields) {
    const auto bytes = fields.find(kGridBytesField);
    const auto crc = fields.find(kGridCrcField);
    if (bytes == fields.end() && crc == fields.end()) {
        return std::optional<GridFingerprint>();
    }
    const auto byteCount = bytes == fields.end() ? std::nullopt : parseCount(bytes->second);
    const auto crcValue = crc == fields.end() ? std::nullopt : parseCount(crc->second);
    if (!byteCount || !crcValue || *crcValue > 0xFFFFFFFFu) {
        return refuse("its record of the grid's size and CRC-32 cannot be read");
    }
    return std::optional<GridFingerprint>(
        GridFingerprint{*byteCount, static_cast<std::uint32_t>(*crcValue)});
}

// The grid's altitudes: none when the header does not say.
Outcome<std::optional<AltitudeRange>> recordedAltitudes(
    const std::map<std::string, std::string>& fields) {
    const auto lowest = fields.find(kLowestAltitudeField);
    const auto highest = fields.find(kHighestAltitudeField);
    if (lowest == fields.end() && highest == fields.end()) {
        return std::optional<AltitudeRange>();
    }
    const std::string unreadable =
        "its record of the grid's lowest and highest altitude cannot be read";
    if (lowest == fields.end() || highest == fields.end()) {
        return refuse(unreadable);
    }
    const std::optional<double> low = parseNumber(lowest->second);
    const std::optional<double> high = parseNumber(highest->second);
    if (!low.has_value() || !high.has_value()) {
        return refuse(unreadable);
    }
    const AltitudeRange range{low.value(), high.value()};
    if (range.lowest > range.highest) {
        return refuse(unreadable);
    }
    return std::optional<AltitudeRange>(range);
}

// A header that is there but is not used, and why.
GridHeaderReading ignored(std::string reason) {
    GridHeaderReading reading;
    reading.ignoredBecause = std::move(reason);
    return reading;
}

// Why the grid at `grid` is not the one the header was written for, or
// nothing when it is. The size is compared first: it costs nothing.
std::optional<std::string> disagreementWith(const GridFingerprint& recorded,
                                            const std::filesystem::path& grid) {
    const std::string written = "it was written for another grid: it records ";
    const std::string name = grid.filename().string();
    struct stat status {};
    if (::stat(grid.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return written + std::to_string(recorded.bytes) + " bytes, and " + name + " cannot be read";
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size != recorded.bytes) {
        return written + std::to_string(recorded.bytes) + " bytes, " + name + " has " +
               std::to_string(size);
    }
    const auto crc = fileCrc32(grid);
    if (!crc) {
        return written + "a CRC-32 of " + crcText(recorded.crc32) + ", and " + name +
               " cannot be read";
    }
    if (*crc != recorded.crc32) {
        return written + "a CRC-32 of " + crcText(recorded.crc32) + ", " + name + " has " +
               crcText(*crc);
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path headerPathFor(const std::filesystem::path& grid) {
    std::filesystem::path header = grid;
    return header.replace_extension(".hdr");
}

std::string headerText(const GeoBox& box, const std::optional<GridFingerprint>& grid,
                       const std::optional<AltitudeRange>& altitudes) {
    const double cellWidth = (box.east - box.west) / kColumns;
    const double cellHeight = (box.north - box.south) / kRows;
    // Reference pixel (1, 1) is the outer corner of the first cell, so the
    // box edges are written as they are.
    return "ENVI\n"
           "description = {Orolune elevation grid, metres above sea level}\n"
           "samples = " +
           std::to_string(kColumns) +
           "\n"
           "lines = " +
           std::to_string(kRows) +
           "\n"
           "bands = 1\n"
           "header offset = 0\n"
           "file type = ENVI Standard\n"
           "data type = " +
           std::to_string(kEnviUnsigned16) +
           "\n"
           "interleave = bsq\n"
           "byte order = 0\n"
           "map info = {Geographic Lat/Lon, 1, 1, " +
           number(box.west) + ", " + number(box.north) + ", " + number(cellWidth) + ", " +
           number(cellHeight) +
           ", WGS-84, units=Degrees}\n"
           "coordinate system string = "
           "{GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298."
           "257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]}\n"
           "data ignore value = " +
           std::to_string(kNoDataCell) +
           "\n"
           "band names = {altitude}\n" +
           (grid ? std::string(kGridBytesField) + " = " + std::to_string(grid->bytes) + "\n" +
                       kGridCrcField + " = " + crcText(grid->crc32) + "\n"
                 : std::string()) +
           (altitudes ? std::string(kLowestAltitudeField) + " = " + number(altitudes->lowest) +
                            "\n" + kHighestAltitudeField + " = " + number(altitudes->highest) + "\n"
                      : std::string());
}

Outcome<GridHeader> parseGridHeader(const std::string& text) {
    auto fields = headerFields(text);
    if (!fields) {
        return refuse("it is not an ENVI header");
    }
    if (!fieldIs(*fields, "samples", kColumns) || !fieldIs(*fields, "lines", kRows) ||
        !fieldIs(*fields, "bands", 1, false) || !fieldIs(*fields, "data type", kEnviUnsigned16) ||
        !fieldIs(*fields, "byte order", 0) || !fieldIs(*fields, "header offset", 0, false)) {
        return refuse("it does not describe a " + std::to_string(kColumns) + " x " +
                      std::to_string(kRows) +
                      " grid of unsigned 16-bit little-endian cells without header bytes");
    }
    const auto box = mapBox(*fields);
    if (!box) {
        return box.refusal();
    }
    const auto grid = recordedGrid(*fields);
    if (!grid) {
        return grid.refusal();
    }
    const auto altitudes = recordedAltitudes(*fields);
    if (!altitudes) {
        return altitudes.refusal();
    }
    return GridHeader{*box, *grid, *altitudes};
}

GridHeaderReading inspectGridHeader(const std::filesystem::path& grid) {
    const std::filesystem::path header = headerPathFor(grid);
    struct stat status {};
    if (::stat(header.c_str(), &status) != 0) {
        // No header is no fault; one that is there but cannot be looked at is.
        if (errno == ENOENT) {
            return {};
        }
        return ignored(std::string("it cannot be read: ") + std::strerror(errno));
    }
    // Only a regular file is read: a FIFO or a device would block or never end.
    if (!S_ISREG(status.st_mode)) {
        return ignored(std::string("it is not a regular file"));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestHeader) {
        return ignored(std::string("it is far larger than a grid's header"));
    }
    std::ifstream file(header, std::ios::binary);
    if (!file) {
        return ignored(std::string("it cannot be read"));
    }
    std::ostringstream text;
    text << file.rdbuf();
    const auto parsed = parseGridHeader(text.str());
    if (!parsed) {
        return ignored(parsed.reason());
    }
    if (parsed->grid) {
        if (auto disagreement = disagreementWith(*parsed->grid, grid)) {
            return ignored(std::move(*disagreement));
        }
    }
    GridHeaderReading reading;
    reading.box = parsed->box;
    reading.header = *parsed;
    return reading;
}

std::optional<GeoBox> readGridHeader(const std::filesystem::path& grid) {
    return inspectGridHeader(grid).box;
}

}  // namespace orolune::grid
