#include "gridfile/grid_header.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "gridfile/grid_shape.h"

namespace orolune::grid {
namespace {

// ENVI's code for unsigned 16-bit integers; byte order 0 is little-endian.
constexpr int kEnviUnsigned16 = 12;
// Far more than any header this grid needs: a larger file is not one.
constexpr std::uintmax_t kLargestHeader = 64 * 1024;

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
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
    std::string clean = trimmed(text);
    char* end = nullptr;
    double value = std::strtod(clean.c_str(), &end);
    if (clean.empty() || end != clean.c_str() + clean.size() || !std::isfinite(value)) {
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

}  // namespace

std::filesystem::path headerPathFor(const std::filesystem::path& grid) {
    std::filesystem::path header = grid;
    return header.replace_extension(".hdr");
}

std::string headerText(const GeoBox& box) {
    const double cellWidth = (box.east - box.west) / kGridColumns;
    const double cellHeight = (box.north - box.south) / kGridRows;
    // Reference pixel (1, 1) is the outer corner of the first cell, so the
    // box edges are written as they are.
    return "ENVI\n"
           "description = {Orolune elevation grid, metres above sea level}\n"
           "samples = " +
           std::to_string(kGridColumns) +
           "\n"
           "lines = " +
           std::to_string(kGridRows) +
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
           "band names = {altitude}\n";
}

std::optional<GeoBox> parseGridHeader(const std::string& text) {
    auto fields = headerFields(text);
    if (!fields) {
        return std::nullopt;
    }
    if (!fieldIs(*fields, "samples", kGridColumns) || !fieldIs(*fields, "lines", kGridRows) ||
        !fieldIs(*fields, "bands", 1, false) || !fieldIs(*fields, "data type", kEnviUnsigned16) ||
        !fieldIs(*fields, "byte order", 0) || !fieldIs(*fields, "header offset", 0, false)) {
        return std::nullopt;
    }
    auto mapInfo = fields->find("map info");
    if (mapInfo == fields->end()) {
        return std::nullopt;
    }
    // {projection, reference column, reference row, its longitude, its
    // latitude, cell width, cell height, datum, units...}; reference pixel
    // (1, 1) is the outer corner of the first cell.
    std::vector<std::string> parts = commaSeparated(mapInfo->second);
    if (parts.size() < 7 || lowered(parts[0]) != "geographic lat/lon") {
        return std::nullopt;
    }
    for (std::size_t i = 7; i < parts.size(); ++i) {
        if (lowered(parts[i]).rfind("rotation", 0) == 0) {
            auto equals = parts[i].find('=');
            auto angle = equals == std::string::npos ? std::nullopt
                                                     : parseNumber(parts[i].substr(equals + 1));
            if (!angle || *angle != 0) {
                return std::nullopt;
            }
        }
    }
    double values[6];
    for (int i = 0; i < 6; ++i) {
        auto value = parseNumber(parts[static_cast<std::size_t>(i) + 1]);
        if (!value) {
            return std::nullopt;
        }
        values[i] = *value;
    }
    const double referenceColumn = values[0], referenceRow = values[1];
    const double longitude = values[2], latitude = values[3];
    const double cellWidth = values[4], cellHeight = values[5];
    if (!(cellWidth > 0) || !(cellHeight > 0)) {
        return std::nullopt;
    }
    GeoBox box{};
    box.west = longitude - (referenceColumn - 1) * cellWidth;
    box.north = latitude + (referenceRow - 1) * cellHeight;
    box.east = box.west + cellWidth * kGridColumns;
    box.south = box.north - cellHeight * kGridRows;
    return box;
}

std::optional<GeoBox> readGridHeader(const std::filesystem::path& grid) {
    const std::filesystem::path header = headerPathFor(grid);
    std::error_code error;
    // Only a regular file is read: a FIFO or a device would block or never end.
    if (!std::filesystem::is_regular_file(header, error) ||
        std::filesystem::file_size(header, error) > kLargestHeader || error) {
        return std::nullopt;
    }
    std::ifstream file(header, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseGridHeader(text.str());
}

}  // namespace orolune::grid
