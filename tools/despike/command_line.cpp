/*
 * Reads orolune-despike's command line by building an option table whose callbacks write straight
 * into an Arguments value and two flags held by reference. parseCommandLine lets the table read
 * the words, then decides in order: a refused read, a help request, a missing --near, then exactly
 * two operands for source and output. usageText builds the same table over throwaway values only
 * to render its option list with the synopsis and description.
 */
#include "tools/despike/command_line.h"

#include <climits>
#include <cmath>

#include "common/text.h"
#include "tools/options/option_table.h"

namespace orolune::despike {

namespace {

using options::OptionTable;

Outcome<> applyNear(const std::string& value, Arguments& arguments) {
    // Splits at the first comma; without one, lat stays empty and the whole value is refused, so
    // "8.5,46.2" gives lon 8.5, lat 46.2 while "8.5" is refused. No range check on degrees is made
    // here.
    const auto comma = value.find(',');
    const auto lon = text::parseNumber(value.substr(0, comma));
    const auto lat =
        comma == std::string::npos ? std::nullopt : text::parseNumber(value.substr(comma + 1));
    if (!lon || !lat)
        return refuse("--near wants LON,LAT in degrees, not \"" + value + "\"");
    arguments.lon = *lon;
    arguments.lat = *lat;
    return done();
}

Outcome<> applyRadius(const std::string& value, Arguments& arguments) {
    const auto radius = text::parseNumber(value);
    // Checked before the cast so it stays in range: "3" gives 3, while "-1", "2.5" or anything
    // above INT_MAX is refused.
    if (!radius || *radius < 0 || *radius > INT_MAX || *radius != std::floor(*radius))
        return refuse("--radius wants whole cells from 0, not \"" + value + "\"");
    arguments.radius = static_cast<int>(*radius);
    return done();
}

Outcome<> applyRise(const std::string& value, Arguments& arguments) {
    const auto rise = text::parseNumber(value);
    if (!rise)
        return refuse("--rise wants a number of metres, not \"" + value + "\"");
    arguments.rise = *rise;
    return done();
}

// The options, applied to `arguments`; --near sets `nearGiven`, --help `help`.
OptionTable optionTable(Arguments& arguments, bool& nearGiven, bool& help) {
    return OptionTable({
        {.name = "--near",
         .placeholder = "LON,LAT",
         .help = "a point near the spike, in degrees (needed)",
         .apply =
             [&arguments, &nearGiven](const std::string& value) {
                 // Set before the value is checked, so a malformed --near is refused by applyNear
                 // rather than reported as missing.
                 nearGiven = true;
                 return applyNear(value, arguments);
             }},
        {.name = "--radius",
         .placeholder = "CELLS",
         .help = "how far from the point the spike may lie, in raster cells (default 2)",
         .apply = [&arguments](const std::string& value) { return applyRadius(value, arguments); }},
        {.name = "--rise",
         .placeholder = "M",
         .help = "how many metres a spike stands above all eight neighbours (default 1000)",
         .apply = [&arguments](const std::string& value) { return applyRise(value, arguments); }},
        {.name = "--help",
         .help = "show this text",
         .apply = [&help](const std::string&) -> Outcome<> {
             help = true;
             return done();
         },
         .alias = "-h",
         .endsReading = true,
         .inSynopsis = false},
    });
}

}  // namespace

Outcome<ParsedArguments> parseCommandLine(const std::vector<std::string>& arguments) {
    Arguments parsed;
    bool nearGiven = false, help = false;
    const auto read = optionTable(parsed, nearGiven, help).read(arguments);
    if (!read)
        return read.refusal();
    // Help is checked before --near and the operands, so "-h" alone succeeds.
    if (help)
        return ParsedArguments{HelpRequested{}};
    if (!nearGiven)
        return refuse("give the place of the spike: --near LON,LAT", kExitBadArguments);
    const std::vector<std::string>& operands = read->operands;
    // With three or more operands the message names the third, so "a b c" is refused with "c".
    if (operands.size() != 2)
        return refuse(operands.size() < 2 ? "give an elevation raster and an output path"
                                          : "too many arguments: \"" + operands[2] + "\"",
                      kExitBadArguments);
    parsed.source = operands[0];
    parsed.output = operands[1];
    return ParsedArguments{parsed};
}

std::string usageText(const std::string& programName) {
    // Nothing read into these is kept; the table is built only to render its usage text.
    Arguments unused;
    bool nearGiven = false, help = false;
    return optionTable(unused, nearGiven, help)
        .usage({
            .program = programName,
            .forms = {"--near [--radius] [--rise] SOURCE OUTPUT"},
            .description =
                R"(Copies an elevation raster with one lone false spike levelled, so that a
built-in terrain ships without it and the edit can be made again from the
published file. Looks for the highest cell within CELLS of the point; when it
stands more than M metres above all eight neighbours it is set to their mean.
Anything else is refused and nothing is written. OUTPUT is a GeoTIFF.
)",
            .notes = "Exit status: 0 done, 1 refused (nothing written), 2 bad arguments.\n",
        });
}

}  // namespace orolune::despike
