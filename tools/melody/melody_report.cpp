#include "tools/melody/melody_report.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/melody.h"
#include "common/text.h"
#include "melody/altitude_result.h"
#include "melody/instruments.h"
#include "melody/note_finds.h"
#include "melody/note_name.h"

namespace melody_command {

// The table prints numbers in the shortest text that reads back as the same
// double.
using orolune::text::shortest;

namespace {

using Json = nlohmann::ordered_json;

// A number as the JSON report holds it: a whole number as an integer, so
// that it reads 1240 and not 1240.0, and null for one that is not finite,
// which JSON has no number for.
Json jsonNumber(double value) {
    // Whole doubles up to 2^53 are exact integers; beyond, they stay doubles.
    constexpr double kLargestExactWhole = 9007199254740992.0;
    if (!std::isfinite(value))
        return nullptr;
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactWhole)
        return static_cast<std::int64_t>(value);
    return value;
}

// What each note's sample found, as the window tells it; the report gives
// the altitude, or no data for sea and the grid's outside alike.
orolune::melody::NoteFinds noteFinds(const Report& report) {
    if (report.route)
        return orolune::melody::routeNoteFinds(
            {report.made.profile, report.route->along, report.route->lengthKm}, report.xDotWidth);
    if (report.view)
        return orolune::melody::viewNoteFinds(*report.view, report.xDotWidth,
                                              report.made.profile.samples);
    return {};
}

std::optional<double> altitudeOf(const orolune::melody::NoteFind& find) {
    if (find.kind != orolune::melody::SampleKind::Altitude)
        return std::nullopt;
    return find.altitude;
}

// The route, its length and every sample's place and distance along it.
Json routeJson(const RouteReport& route) {
    Json samples = Json::array();
    for (const orolune::melody::RouteSample& sample : route.along) {
        Json place;
        place["lon"] = jsonNumber(sample.lon);
        place["lat"] = jsonNumber(sample.lat);
        place["km"] = jsonNumber(sample.km);
        samples.push_back(std::move(place));
    }
    Json json;
    json["file"] = route.file;
    json["lengthKm"] = jsonNumber(route.lengthKm);
    json["samples"] = std::move(samples);
    return json;
}

// The mapping and the range its degrees span: the fixed range of the
// absolute mapping, or the profile's own lowest and highest altitude (null
// without any) of the relative one.
Json mappingJson(const Report& report) {
    const orolune::melody::PitchMapping& mapping = report.mapping;
    const orolune::melody::Profile& profile = report.made.profile;
    const bool absolute = mapping.kind == orolune::melody::PitchMapping::Kind::Absolute;
    Json json;
    json["kind"] = orolune::melody::mappingName(mapping.kind);
    json["low"] = nullptr;
    json["high"] = nullptr;
    if (absolute) {
        json["low"] = jsonNumber(mapping.low);
        json["high"] = jsonNumber(mapping.high);
    } else if (profile.hasData()) {
        json["low"] = jsonNumber(profile.altMin);
        json["high"] = jsonNumber(profile.altMax);
    }
    return json;
}

const char* instrumentName(int program) {
    return instruments::kNames[static_cast<std::size_t>(program)];
}

}  // namespace

std::string reportTable(const Report& report) {
    std::string text;
    if (report.view) {
        const orolune::melody::View& v = *report.view;
        text = "view " + shortest(v.xBegin) + "," + shortest(v.yBegin) + "," + shortest(v.xEnd) +
               "," + shortest(v.yEnd) + " (grid cells)";
    }
    if (report.route)
        text = "route " + report.route->file + ", " +
               orolune::text::significant(report.route->lengthKm, 4) + " km";
    if (report.box) {
        const orolune::melody::LonLatBox& b = *report.box;
        text += ", lon/lat " + shortest(b.west) + "," + shortest(b.south) + "," + shortest(b.east) +
                "," + shortest(b.north);
    }
    text += "\n";
    if (report.mapping.kind == orolune::melody::PitchMapping::Kind::Absolute)
        text += orolune::melody::mappingText(report.mapping) + "\n";
    text += "instrument " + std::to_string(report.program) + " " + instrumentName(report.program) +
            "\n";
    text += "note degree name altitude\n";
    const orolune::melody::NoteFinds finds = noteFinds(report);
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const int degree = report.made.degrees[static_cast<std::size_t>(k)];
        const std::optional<double> altitude = altitudeOf(finds[static_cast<std::size_t>(k)]);
        char line[96];
        std::snprintf(line, sizeof line, "%4d %6d %-4s %s\n", k + 1, degree,
                      orolune::melody::noteName(orolune::melody::noteOfDegree(degree)).c_str(),
                      altitude ? shortest(*altitude).c_str() : "no data");
        text += line;
    }
    return text;
}

std::string reportJson(const Report& report) {
    Json json;
    if (report.view) {
        const orolune::melody::View& v = *report.view;
        Json& view = json["view"];
        view["xBegin"] = jsonNumber(v.xBegin);
        view["yBegin"] = jsonNumber(v.yBegin);
        view["xEnd"] = jsonNumber(v.xEnd);
        view["yEnd"] = jsonNumber(v.yEnd);
    }
    if (report.route)
        json["route"] = routeJson(*report.route);
    if (report.box) {
        const orolune::melody::LonLatBox& b = *report.box;
        Json& box = json["box"];
        box["west"] = jsonNumber(b.west);
        box["south"] = jsonNumber(b.south);
        box["east"] = jsonNumber(b.east);
        box["north"] = jsonNumber(b.north);
    }
    json["dpi"] = report.dotsPerInch;
    json["mapping"] = mappingJson(report);
    json["instrument"]["program"] = report.program;
    json["instrument"]["name"] = instrumentName(report.program);
    Json& notes = json["notes"] = Json::array();
    const orolune::melody::NoteFinds finds = noteFinds(report);
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const int degree = report.made.degrees[static_cast<std::size_t>(k)];
        const int midi = orolune::melody::noteOfDegree(degree);
        const std::optional<double> altitude = altitudeOf(finds[static_cast<std::size_t>(k)]);
        Json note;
        note["degree"] = degree;
        note["midi"] = midi;
        note["name"] = orolune::melody::noteName(midi);
        note["altitude"] = altitude ? jsonNumber(*altitude) : Json(nullptr);
        notes.push_back(std::move(note));
    }
    // Compact, as it always was; a byte of a file name that is not UTF-8
    // becomes U+FFFD, so that the report is always valid JSON.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace melody_command
