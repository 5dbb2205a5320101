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

const char* instrumentName(int program) {
    return instruments::kNames[static_cast<std::size_t>(program)];
}

}  // namespace

std::string reportTable(const Report& report) {
    const orolune::melody::View& v = report.view;
    std::string text = "view " + shortest(v.xBegin) + "," + shortest(v.yBegin) + "," +
                       shortest(v.xEnd) + "," + shortest(v.yEnd) + " (grid cells)";
    if (report.box) {
        const orolune::melody::LonLatBox& b = *report.box;
        text += ", lon/lat " + shortest(b.west) + "," + shortest(b.south) + "," + shortest(b.east) +
                "," + shortest(b.north);
    }
    text += "\ninstrument " + std::to_string(report.program) + " " +
            instrumentName(report.program) + "\n";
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
    const orolune::melody::View& v = report.view;
    std::string text = "{\"view\":{\"xBegin\":" + shortest(v.xBegin) +
                       ",\"yBegin\":" + shortest(v.yBegin) + ",\"xEnd\":" + shortest(v.xEnd) +
                       ",\"yEnd\":" + shortest(v.yEnd) + "}";
    if (report.box) {
        const orolune::melody::LonLatBox& b = *report.box;
        text += ",\"box\":{\"west\":" + shortest(b.west) + ",\"south\":" + shortest(b.south) +
                ",\"east\":" + shortest(b.east) + ",\"north\":" + shortest(b.north) + "}";
    }
    text += ",\"dpi\":" + std::to_string(report.dotsPerInch);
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
