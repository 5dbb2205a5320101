// The JSON report of orolune-melody as its writer makes it: always valid
// JSON, whatever the numbers and the route file's name, in the compact form
// it has always had.
#include "tools/melody/melody_report.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using melody_command::Report;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The view 0,0,345,345 on a map 345 pixels wide, every sample 1240 m: each
// note takes degree 0 (C5) on a profile of one altitude.
Report viewReport() {
    Report report;
    report.view = orolune::melody::View{0, 0, 345, 345};
    report.made.profile.samples.assign(346, 1240);
    report.made.profile.altMin = 1240;
    report.made.profile.altMax = 1240;
    return report;
}

Report routeReport(const std::string& file) {
    Report report = viewReport();
    report.view.reset();
    report.route = melody_command::RouteReport{file, 4.5, {{138.5, 35.25, 0}, {138.75, 35.5, 4.5}}};
    return report;
}

TEST(MelodyReportJson, KeepsItsCompactFormAndWritesWholeNumbersAsIntegers) {
    std::string notes;
    for (int k = 0; k < 16; ++k)
        notes +=
            std::string(k ? "," : "") + R"({"degree":0,"midi":72,"name":"C5","altitude":1240})";
    EXPECT_EQ(melody_command::reportJson(viewReport()),
              R"({"view":{"xBegin":0,"yBegin":0,"xEnd":345,"yEnd":345},"dpi":96,)"
              R"("mapping":{"kind":"relative","low":1240,"high":1240},)"
              R"("instrument":{"program":48,"name":"Ensamble Strings"},"notes":[)" +
                  notes + "]}\n");

    Report fractions = viewReport();
    fractions.view = orolune::melody::View{0.5, -2.25, 1e-07, 123456.75};
    const std::string json = melody_command::reportJson(fractions);
    EXPECT_NE(json.find(R"({"xBegin":0.5,"yBegin":-2.25,"xEnd":1e-07,"yEnd":123456.75})"),
              std::string::npos)
        << json;
}

// A number JSON cannot hold is written null, wherever it stands, and the
// report stays JSON.
TEST(MelodyReportJson, WritesNumbersThatAreNotFiniteAsNull) {
    struct Case {
        const char* what;
        std::function<void(Report&)> spoil;
        std::vector<std::string> path;  // the member that must be null
    };
    const std::vector<Case> cases = {
        {"a view's edge", [](Report& r) { r.view->xEnd = kNaN; }, {"view", "xEnd"}},
        {"a view's infinite edge",
         [](Report& r) { r.view->yBegin = -kInfinity; },
         {"view", "yBegin"}},
        {"a box's edge",
         [](Report& r) {
             r.box = orolune::melody::LonLatBox{kInfinity, 35, 139, 36};
         },
         {"box", "west"}},
        {"the absolute range",
         [](Report& r) {
             r.mapping = {orolune::melody::PitchMapping::Kind::Absolute, kNaN, 800};
         },
         {"mapping", "low"}},
        {"the relative range",
         [](Report& r) { r.made.profile.altMax = kInfinity; },
         {"mapping", "high"}},
    };
    for (const Case& c : cases) {
        Report report = viewReport();
        c.spoil(report);
        const std::string json = melody_command::reportJson(report);
        const nlohmann::json read = nlohmann::json::parse(json);
        const nlohmann::json* member = &read;
        for (const std::string& name : c.path)
            member = &member->at(name);
        EXPECT_TRUE(member->is_null()) << c.what << ": " << json;
        EXPECT_EQ(json.find("nan"), std::string::npos) << c.what;
        EXPECT_EQ(json.find("inf"), std::string::npos) << c.what;
    }

    Report route = routeReport("trail.gpx");
    route.route->lengthKm = kNaN;
    route.route->along[1].lon = kInfinity;
    const nlohmann::json read = nlohmann::json::parse(melody_command::reportJson(route));
    EXPECT_TRUE(read.at("route").at("lengthKm").is_null());
    EXPECT_TRUE(read.at("route").at("samples").at(1).at("lon").is_null());
    EXPECT_EQ(read.at("route").at("samples").at(1).at("lat").get<double>(), 35.5);
}

// A route file's name is whatever bytes the file system holds: bytes that
// are not UTF-8 become U+FFFD, control characters are escaped.
TEST(MelodyReportJson, WritesAnyFileNameAsValidJson) {
    struct Case {
        std::string file, written;
    };
    const std::vector<Case> cases = {
        {"a\xff"
         "b.gpx",
         "\"a\xEF\xBF\xBD"
         "b.gpx\""},
        {"cut\xe6\x97", "\"cut\xEF\xBF\xBD\""},
        {"line\nfeed\ttab\x01\x1b.gpx", R"("line\nfeed\ttab\u0001\u001b.gpx")"},
        {"quote\"back\\slash", R"("quote\"back\\slash")"},
        {"日本.gpx", "\"日本.gpx\""},
    };
    for (const Case& c : cases) {
        const std::string json = melody_command::reportJson(routeReport(c.file));
        EXPECT_NE(json.find(R"({"route":{"file":)" + c.written + ","), std::string::npos) << json;
        EXPECT_TRUE(nlohmann::json::accept(json)) << json;
    }
}

}  // namespace
