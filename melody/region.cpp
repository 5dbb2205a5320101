/*
 * Converts views between grid cells and longitude/latitude boxes, and builds the one-line
 * description and the file stem that the exports use for a melody's origin. Both text builders
 * check in the same order. A route names the melody on its own, a missing view means the start-up
 * scale, and otherwise the view is described, with its box on Earth when that is known.
 */
#include "melody/region.h"

#include "common/text.h"

namespace orolune::melody {

namespace {

// The region text gives seven significant digits, the file name six.
constexpr int kTextDigits = 7;
constexpr int kFileNameDigits = 6;

std::string fourNumbers(double a, double b, double c, double d) {
    auto number = [](double v) { return text::significant(v, kTextDigits); };
    return number(a) + "," + number(b) + "," + number(c) + "," + number(d);
}

std::string fileNameNumber(double v) { return text::significant(v, kFileNameDigits); }

// A file's name without its extension, with anything but letters, digits,
// '-' and '_' made '_', so the stem is safe in any folder.
std::string safeStem(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    // A dot at position 0 is not taken as an extension, so ".gpx" stays whole and becomes "_gpx",
    // while "my route.gpx" becomes "my_route".
    const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    std::string safe;
    for (const char c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    return safe;
}

std::string routeText(const RouteName& route) {
    std::string text =
        route.file.empty() ? "Orolune: route drawn on the map" : "Orolune: route " + route.file;
    // The length appears only when it is known, to four significant digits.
    if (route.lengthKm)
        text += ", " + text::significant(*route.lengthKm, 4) + " km";
    return text;
}

}  // namespace

LonLatBox viewOnEarth(const View& view, const LonLatBox& grid) {
    auto lon = [&](double column) {
        // Column 680 of a grid spanning 10 to 20 degrees east lies at 15.
        return grid.west + column / kGridColumns * (grid.east - grid.west);
    };
    auto lat = [&](double row) { return grid.north - row / kGridRows * (grid.north - grid.south); };
    // Rows grow southward, so for an unmirrored view yBegin gives the north edge and yEnd the
    // south edge.
    return LonLatBox{lon(view.xBegin), lat(view.yEnd), lon(view.xEnd), lat(view.yBegin)};
}

View viewOfBox(const LonLatBox& box, const LonLatBox& grid) {
    auto column = [&](double lon) {
        return (lon - grid.west) / (grid.east - grid.west) * kGridColumns;
    };
    auto row = [&](double lat) {
        return (grid.north - lat) / (grid.north - grid.south) * kGridRows;
    };
    return View{column(box.west), row(box.north), column(box.east), row(box.south)};
}

std::string regionText(const Region& region) {
    if (region.route)
        return routeText(*region.route);
    if (!region.view)
        return "Orolune: the start-up scale";
    const View& v = *region.view;
    std::string text = "Orolune: view " + fourNumbers(v.xBegin, v.yBegin, v.xEnd, v.yEnd) +
                       " (grid cells x0,y0,x1,y1)";
    if (region.onEarth) {
        const LonLatBox& b = *region.onEarth;
        text += "; lon/lat " + fourNumbers(b.west, b.south, b.east, b.north) + " (W,S,E,N)";
    }
    return text;
}

std::string regionFileStem(const Region& region) {
    if (region.route)
        return region.route->file.empty() ? "orolune_route_drawn"
                                          : "orolune_route_" + safeStem(region.route->file);
    if (!region.view)
        return "orolune_startup";
    if (region.onEarth) {
        // The file stem prefers the box on Earth over the cell numbers, whereas the region text
        // records both.
        const LonLatBox& b = *region.onEarth;
        return "orolune_lon" + fileNameNumber(b.west) + "to" + fileNameNumber(b.east) + "_lat" +
               fileNameNumber(b.south) + "to" + fileNameNumber(b.north);
    }
    const View& v = *region.view;
    return "orolune_view" + fileNameNumber(v.xBegin) + "to" + fileNameNumber(v.xEnd) + "_" +
           fileNameNumber(v.yBegin) + "to" + fileNameNumber(v.yEnd);
}

}  // namespace orolune::melody
