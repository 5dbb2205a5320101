/*
 * Validates a box's edges in a fixed order and reports the first problem. It parses a box from
 * four comma-separated numbers and moves a box given across 180° into one span before checking it.
 */
#include "tools/terrain/requested_box.h"

#include <cmath>

#include "common/text.h"
#include "gridfile/longitude_wrap.h"

namespace orolune::terrain {

std::optional<std::string> describeInvalidBox(const GeoBox& box) {
    for (double v : {box.west, box.south, box.east, box.north}) {
        if (!std::isfinite(v)) {
            return "box edges must be finite numbers";
        }
    }
    // The negated test also rejects equal edges, so a box must have some width and height.
    if (!(box.west < box.east)) {
        return "box west edge must lie west of its east edge";
    }
    if (!(box.south < box.north)) {
        return "box south edge must lie south of its north edge";
    }
    if (box.south < -90 || box.north > 90) {
        return "box latitudes must lie within -90..90";
    }
    // A box exactly one whole turn wide is allowed.
    if (box.width() > grid::kTurnDegrees) {
        return "box is wider than the whole earth";
    }
    return std::nullopt;
}

std::optional<GeoBox> parseGeoBox(const std::string& text) {
    double edges[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = text.find(',', start);
        // The first three fields must end at a comma and the last must not. So "1,2,3" and
        // "1,2,3,4,5" both give nothing.
        if ((i < 3) != (end != std::string::npos)) {
            return std::nullopt;
        }
        auto edge = orolune::text::parseNumber(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!edge) {
            return std::nullopt;
        }
        edges[i] = *edge;
        start = end + 1;
    }
    // The box is checked after this rewrite, so the width test sees the span across 180°.
    const GeoBox box = grid::boxAcross180({edges[0], edges[1], edges[2], edges[3]});
    if (describeInvalidBox(box)) {
        return std::nullopt;
    }
    return box;
}

}  // namespace orolune::terrain
