#include "tools/melody/melody_report.h"

#include <cstdio>

#include "common/melody.h"
#include "common/text.h"
#include "melody/altitude_result.h"
#include "melody/instruments.h"
#include "melody/note_name.h"

namespace melody_command {

// Numbers are printed in the shortest text that reads back as the same double.
using orolune::text::shortest;

namespace {

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The altitude sampled for note k, or nothing for no data.
std::optional<double> noteAltitude(const Report& report, int k) {
    const std::size_t s = orolune::melody::noteSample(k, report.xDotWidth);
    const auto& samples = report.made.profile.samples;
    if (s >= samples.size() || !orolune::melody::isValidAltitude(samples[s]))
        return std::nullopt;
    return samples[s];
}

// The route, its length and every sample's place and distance along it.
std::string routeJson(const RouteReport& route) {
    std::string text = "\"route\":{\"file\":" + jsonString(route.file) +
                       ",\"lengthKm\":" + shortest(route.lengthKm) + ",\"samples\":[";
    for (std::size_t i = 0; i < route.along.size(); ++i) {
        const orolune::melody::RouteSample& sample = route.along[i];
        text += std::string(i ? "," : "") + "{\"lon\":" + shortest(sample.lon) +
                ",\"lat\":" + shortest(sample.lat) + ",\"km\":" + shortest(sample.km) + "}";
    }
    return text + "]}";
}

// The mapping and the range its degrees span: the fixed range of the
// absolute mapping, or the profile's own lowest and highest altitude (null
// without any) of the relative one.
std::string mappingJson(const Report& report) {
    const orolune::melody::PitchMapping& mapping = report.mapping;
    const orolune::melody::Profile& profile = report.made.profile;
    const bool absolute = mapping.kind == orolune::melody::PitchMapping::Kind::Absolute;
    std::string low = "null", high = "null";
    if (absolute) {
        low = shortest(mapping.low);
        high = shortest(mapping.high);
    } else if (profile.hasData()) {
        low = shortest(profile.altMin);
        high = shortest(profile.altMax);
    }
    return "{\"kind\":" + jsonString(orolune::melody::mappingName(mapping.kind)) +
           ",\"low\":" + low + ",\"high\":" + high + "}";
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
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const int degree = report.made.degrees[static_cast<std::size_t>(k)];
        const std::optional<double> altitude = noteAltitude(report, k);
        char line[96];
        std::snprintf(line, sizeof line, "%4d %6d %-4s %s\n", k + 1, degree,
                      orolune::melody::noteName(orolune::melody::noteOfDegree(degree)).c_str(),
                      altitude ? shortest(*altitude).c_str() : "no data");
        text += line;
    }
    return text;
}

std::string reportJson(const Report& report) {
    std::string text = "{";
    if (report.view) {
        const orolune::melody::View& v = *report.view;
        text += "\"view\":{\"xBegin\":" + shortest(v.xBegin) + ",\"yBegin\":" + shortest(v.yBegin) +
                ",\"xEnd\":" + shortest(v.xEnd) + ",\"yEnd\":" + shortest(v.yEnd) + "}";
    }
    if (report.route)
        text += routeJson(*report.route);
    if (report.box) {
        const orolune::melody::LonLatBox& b = *report.box;
        text += ",\"box\":{\"west\":" + shortest(b.west) + ",\"south\":" + shortest(b.south) +
                ",\"east\":" + shortest(b.east) + ",\"north\":" + shortest(b.north) + "}";
    }
    text += ",\"dpi\":" + std::to_string(report.dotsPerInch);
    text += ",\"mapping\":" + mappingJson(report);
    text += ",\"instrument\":{\"program\":" + std::to_string(report.program) +
            ",\"name\":" + jsonString(instrumentName(report.program)) + "}";
    text += ",\"notes\":[";
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const int degree = report.made.degrees[static_cast<std::size_t>(k)];
        const int note = orolune::melody::noteOfDegree(degree);
        const std::optional<double> altitude = noteAltitude(report, k);
        if (k > 0)
            text += ",";
        text += "{\"degree\":" + std::to_string(degree) + ",\"midi\":" + std::to_string(note) +
                ",\"name\":" + jsonString(orolune::melody::noteName(note)) +
                ",\"altitude\":" + (altitude ? shortest(*altitude) : std::string("null")) + "}";
    }
    return text + "]}\n";
}

}  // namespace melody_command
