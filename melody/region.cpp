#include "melody/region.h"

#include <cstdio>

namespace melody {

namespace {

// Up to `digits` significant digits, without trailing zeros.
std::string number(double v, int digits = 7) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string fourNumbers(double a, double b, double c, double d) {
    return number(a) + "," + number(b) + "," + number(c) + "," + number(d);
}

}  // namespace

LonLatBox viewOnEarth(const View& view, const LonLatBox& grid) {
    auto lon = [&](double column) {
        return grid.west + column / kGridColumns * (grid.east - grid.west);
    };
    auto lat = [&](double row) { return grid.north - row / kGridRows * (grid.north - grid.south); };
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
    if (!region.view)
        return "orolune_startup";
    if (region.onEarth) {
        const LonLatBox& b = *region.onEarth;
        return "orolune_lon" + number(b.west, 6) + "to" + number(b.east, 6) + "_lat" +
               number(b.south, 6) + "to" + number(b.north, 6);
    }
    const View& v = *region.view;
    return "orolune_view" + number(v.xBegin, 6) + "to" + number(v.xEnd, 6) + "_" +
           number(v.yBegin, 6) + "to" + number(v.yEnd, 6);
}

}  // namespace melody
