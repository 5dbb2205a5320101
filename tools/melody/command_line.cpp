/*
 * Reads orolune-melody's arguments into Options through an option table. Each entry's apply
 * function checks one value and stores it, or refuses with the bad-arguments exit status.
 * parseCommandLine then checks the options against one another. Help returns before any other
 * check, and listing terrains skips the region checks. The three region options exclude each other
 * through oneRegion, which refuses once any region field is set. The same table, built over a
 * throwaway Options, also yields the usage text.
 */
#include "tools/melody/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "common/audio.h"
#include "common/text.h"
#include "melody/instruments.h"
#include "tools/melody/box_on_grid.h"
#include "tools/options/option_table.h"

namespace melody_command {

namespace {

using orolune::options::OptionTable;
using orolune::options::ReadArguments;

// Upper bound for --loops, also quoted in its refusal message.
constexpr int kMaxLoops = 1000;

// Every argument refusal goes through here so that it carries kExitBadArguments. main's refused()
// checks that status to print the line that points to --help instead of a plain error line.
orolune::Refusal badArguments(std::string reason) {
    return orolune::refuse(std::move(reason), orolune::kExitBadArguments);
}

// Accepts only ASCII digits, at most nine of them, so a sign, space, plus or decimal point fails.
// For example, "128" against 0..127 fails, and so does "-1" against any range. out is written only
// on success, so a caller that passes a field directly keeps its default on failure.
bool wholeNumber(const std::string& text, long lowest, long highest, int& out) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // Nine digits are at most 999999999, which fits a long and an int, so neither strtol nor the
    // cast below can overflow.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < lowest || value > highest)
        return false;
    out = static_cast<int>(value);
    return true;
}

// A finite number that the text gives exactly: one too small for a double
// (underflow) is refused as one too large is.
bool finiteNumber(const std::string& text, double& out) {
    // errno is cleared first so that an ERANGE seen after the parse belongs to this call and not
    // to an earlier one.
    errno = 0;
    const std::optional<double> value = orolune::text::parseNumber(text);
    if (!value || errno == ERANGE)
        return false;
    out = *value;
    return true;
}

// Splits on commas and requires exactly `count` parts, each a finite number. For example,
// "1,2,3,4" fills a four-element array, while "1,2,3" or "1,2,3,4,5" are refused by the count
// alone.
template <std::size_t count>
bool numbersSeparatedByCommas(const std::string& text, std::array<double, count>& out) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // getline yields no field after a trailing comma, so "1,2," would give only two parts without
    // the step below.
    while (std::getline(in, part, ','))
        parts.push_back(part);
    // Adds back the empty last field. Now "1,2," is three parts and is refused for --range, which
    // needs two.
    if (!text.empty() && text.back() == ',')
        parts.push_back("");
    // An empty text gives no parts at all and fails here for any nonzero count.
    if (parts.size() != count)
        return false;
    // On failure `out` may be partly written. Callers therefore parse into a local array and copy
    // it into Options only on success.
    for (std::size_t i = 0; i < count; ++i)
        if (!finiteNumber(parts[i], out[i]))
            return false;
    return true;
}

using Applied = orolune::Outcome<void>;

Applied applyGrid(const std::string& value, Options& options) {
    // An empty value is refused here. Whether --grid was given at all is tracked through `given`,
    // because options.grid always holds a default.
    if (value.empty())
        return badArguments("--grid needs a file name");
    options.grid = value;
    return orolune::done();
}

Applied applyTerrain(const std::string& value, Options& options) {
    if (value.empty())
        return badArguments("--terrain needs a terrain's name");
    options.terrain = value;
    return orolune::done();
}

// A view, a box and a route each choose the region: one of them, once.
Applied oneRegion(const Options& options) {
    // Called before storing, so any second region option is refused, including a repeat of the
    // same one. None of these three entries sets the table's once flag.
    if (options.view || options.box || options.route)
        return badArguments("give one region: --view, --box or --route, once");
    return orolune::done();
}

Applied applyView(const std::string& value, Options& options) {
    if (auto one = oneRegion(options); !one)
        return one;
    // Parsed into a local array so that options.view stays empty if the text is refused.
    std::array<double, 4> numbers{};
    if (!numbersSeparatedByCommas(value, numbers))
        return badArguments("--view needs four numbers separated by commas, not '" + value + "'");
    options.view = numbers;
    return orolune::done();
}

Applied applyBox(const std::string& value, Options& options) {
    if (auto one = oneRegion(options); !one)
        return one;
    std::array<double, 4> numbers{};
    if (!numbersSeparatedByCommas(value, numbers))
        return badArguments("--box needs four numbers separated by commas, not '" + value + "'");
    // The box is normalised across 180° before any check. For example, 170,-1,-170,1 becomes west
    // 170, east 190, a width of 20 that passes west < east.
    const auto [west, south, east, north] =
        boxAcross180({numbers[0], numbers[1], numbers[2], numbers[3]});
    // Equal edges are refused as well: a box needs width and height.
    if (!(west < east && south < north))
        return badArguments("--box needs WEST < EAST and SOUTH < NORTH");
    if (south < -90 || north > 90)
        return badArguments("--box latitudes lie between -90 and 90");
    // A width of exactly 360, such as -180..180, is allowed; only a wider box is refused.
    if (east - west > 360)
        return badArguments("--box is wider than the whole earth");
    // Stores the normalised edges, so the east edge may lie beyond 180.
    options.box = {west, south, east, north};
    return orolune::done();
}

Applied applyRoute(const std::string& value, Options& options) {
    if (auto one = oneRegion(options); !one)
        return one;
    if (value.empty())
        return badArguments("--route needs a file name");
    options.route = value;
    return orolune::done();
}

Applied applyLayer(const std::string& value, Options& options) {
    if (value.empty())
        return badArguments("--layer needs a layer's name");
    options.layer = value;
    return orolune::done();
}

Applied applyFeature(const std::string& value, Options& options) {
    int feature = 0;
    // The upper bound is the largest nine-digit number, the most wholeNumber can read anyway.
    if (!wholeNumber(value, 0, 999999999, feature))
        return badArguments("--feature takes a whole number from 0, not '" + value + "'");
    options.feature = feature;
    return orolune::done();
}

Applied applyRange(const std::string& value, Options& options) {
    std::array<double, 2> range{};
    if (!numbersSeparatedByCommas(value, range))
        return badArguments("--range needs two numbers separated by a comma, not '" + value + "'");
    // LOW equal to HIGH is refused too, so the range always has a positive span.
    if (!(range[0] < range[1]))
        return badArguments("--range needs LOW < HIGH");
    options.range = range;
    // --range turns on absolute pitch by itself. --absolute alone takes its range from the
    // terrain's header instead.
    options.absolute = true;
    return orolune::done();
}

Applied applyInstrument(const std::string& value, Options& options) {
    int program = 0;
    // The number is tried first; a name is looked up only when the text is not a whole number from
    // 0 to 127. So "128" goes to the name lookup and is refused unless it is a name.
    if (wholeNumber(value, 0, 127, program)) {
        options.program = program;
    } else if (const auto named = instruments::programNamed(value)) {
        options.program = *named;
    } else {
        return badArguments(
            "--instrument takes a number 0 to 127 or a name of the list "
            "(see --help), not '" +
            value + "'");
    }
    return orolune::done();
}

Applied applyLoops(const std::string& value, Options& options) {
    // Written straight into options.loops; a refused value leaves the default in place.
    if (!wholeNumber(value, 1, kMaxLoops, options.loops))
        return badArguments("--loops takes a whole number from 1 to " + std::to_string(kMaxLoops) +
                            ", not '" + value + "'");
    return orolune::done();
}

// Shared by --midi and --wav. `name` serves only the message, and `output` is the field to fill.
Applied applyOutput(const std::string& name, const std::string& value,
                    std::optional<std::string>& output) {
    if (value.empty())
        return badArguments(name + " needs a file name");
    output = value;
    return orolune::done();
}

Applied applyDensity(const std::string& value, Options& options) {
    // Written straight into options.dotsPerInch; only whole values from 24 to 1440 are kept.
    if (!wholeNumber(value, 24, 1440, options.dotsPerInch))
        return badArguments("--dpi takes whole dots per inch from 24 to 1440, not '" + value + "'");
    return orolune::done();
}

// What holds for the options together, once all are read.
Applied checkTogether(const Options& options, const std::set<std::string>& given) {
    // Uses `given` rather than options.grid, since the grid field is never empty and cannot show
    // whether --grid was typed.
    if (options.terrain && given.count("--grid"))
        return badArguments("give one grid: --grid FILE or --terrain NAME");
    // Reached only for a real run: help and --list-terrains return before these checks.
    if (!options.view && !options.box && !options.route)
        return badArguments(
            "give a region: --view X0,Y0,X1,Y1, --box WEST,SOUTH,EAST,NORTH or --route FILE");
    // When both --layer and --feature are given without --route, the message names --layer.
    if ((options.layer || options.feature) && !options.route)
        return badArguments(std::string(options.layer ? "--layer" : "--feature") +
                            " chooses a line of a route file: give --route FILE");
    // The two file names are compared as text.
    if (options.midi && options.wav && *options.midi == *options.wav)
        return badArguments("--midi and --wav name the same file");
    return orolune::done();
}

// Used by the options that take no value; a repeat just sets the flag again.
Applied setFlag(bool& flag) {
    flag = true;
    return orolune::done();
}

// The command's options, applied to `options`.
OptionTable optionTable(Options& options) {
    using Value = const std::string&;
    // The default instrument's number and name for the help text, read from kNames at the default
    // program's index.
    const std::string defaultInstrument =
        std::to_string(orolune::melody::kDefaultInstrument) + ", " +
        instruments::kNames[static_cast<std::size_t>(orolune::melody::kDefaultInstrument)];
    // The sample rate shown in kHz to three significant figures.
    const std::string sampleRate =
        orolune::text::significant(orolune::audio::kSampleRate / 1000.0, 3) + " kHz";
    // Every apply lambda captures `options` by reference, so the table must be used only while
    // that Options object lives. Both callers keep it inside their own scope.
    return OptionTable({
        {.name = "--grid",
         .placeholder = "FILE",
         .help = "the elevation grid (default: " + std::string(orolune::grid::kGridFileName) +
                 " in the current folder)",
         .apply = [&options](Value value) { return applyGrid(value, options); },
         .once = true},
        {.name = "--terrain",
         .placeholder = "NAME",
         .help = "the grid of a built-in terrain instead, found where the launcher orolune "
                 "finds it: installed, or in the build",
         .apply = [&options](Value value) { return applyTerrain(value, options); },
         .once = true},
        {.name = "--list-terrains",
         .help = "list the built-in terrains, one line each, as orolune --list-terrains does, "
                 "and play nothing",
         .apply = [&options](Value) { return setFlag(options.listTerrains); }},
        {.name = "--view",
         .placeholder = "X0,Y0,X1,Y1",
         .help = "the view in grid cells as the window holds it: left column, top row, right "
                 "column, bottom row; fractions allowed, an end before its beginning mirrors "
                 "the view, cells outside the grid have no data; a view wholly outside the "
                 "grid is refused",
         .apply = [&options](Value value) { return applyView(value, options); }},
        {.name = "--box",
         .placeholder = "WEST,SOUTH,EAST,NORTH",
         .help = "a longitude/latitude box in degrees; needs the grid's header (FILE.hdr). A "
                 "box partly outside the grid is allowed, one wholly outside is refused. WEST "
                 "east of EAST crosses 180 degrees: 179.5,-1,-179.5,1 is 179.5..180.5, on a "
                 "grid of either side",
         .apply = [&options](Value value) { return applyBox(value, options); }},
        {.name = "--route",
         .placeholder = "FILE",
         .help = "a route: a GPX, GeoJSON or KML file, or another vector file that GDAL reads; "
                 "needs the grid's header. A GPX file gives its first track (its segments "
                 "joined), or its first route when it has no track; another file its first "
                 "line. The profile follows the route with as many samples as a view's "
                 "diagonal",
         .apply = [&options](Value value) { return applyRoute(value, options); }},
        {.name = "--layer",
         .placeholder = "NAME",
         .help = "the layer of the route file to read (a GPX file's: tracks, routes)",
         .apply = [&options](Value value) { return applyLayer(value, options); },
         .once = true},
        {.name = "--feature",
         .placeholder = "N",
         .help = "the feature to read, counted from 0, of the layer named or else of the "
                 "first (a GPX file's tracks)",
         .apply = [&options](Value value) { return applyFeature(value, options); },
         .once = true},
        {.name = "--absolute",
         .help = "absolute pitch: degrees over the terrain's lowest to highest altitude as its "
                 "header records them (else 0 to 4000 m), the same altitude always the same "
                 "note; degrees clamped to 0-8. Without it each region or route spans the "
                 "whole scale (relative pitch)",
         .apply = [&options](Value) { return setFlag(options.absolute); }},
        {.name = "--range",
         .placeholder = "LOW,HIGH",
         .help = "absolute pitch over LOW to HIGH metres (implies --absolute)",
         .apply = [&options](Value value) { return applyRange(value, options); },
         .once = true},
        {.name = "--instrument",
         .placeholder = "N|NAME",
         .help = "General MIDI program 0-127 or its name as the window's list spells it, "
                 "letter case ignored (default " +
                 defaultInstrument + ")",
         .apply = [&options](Value value) { return applyInstrument(value, options); },
         .once = true},
        {.name = "--loops",
         .placeholder = "N",
         .help = "times the sixteen notes repeat in the files (default " +
                 std::to_string(orolune::melody::kDefaultLoops) + ")",
         .apply = [&options](Value value) { return applyLoops(value, options); },
         .once = true},
        {.name = "--midi",
         .placeholder = "OUT.mid",
         .help = "write a Standard MIDI File (format 1, 150 bpm, 4/4)",
         .apply = [&options](Value value) { return applyOutput("--midi", value, options.midi); },
         .once = true},
        {.name = "--wav",
         .placeholder = "OUT.wav",
         .help = "write a WAV file (" + sampleRate +
                 ", 16-bit stereo) rendered with the SoundFont the program uses "
                 "(OROLUNE_SOUNDFONT, else the standard places)",
         .apply = [&options](Value value) { return applyOutput("--wav", value, options.wav); },
         .once = true},
        {.name = "--json",
         .help = "print one JSON object instead of the table: the view or the route (its "
                 "length in km and each sample's lon, lat and km along it), the pitch mapping "
                 "and its range, the instrument and the notes (degree, MIDI note, name, "
                 "altitude or null for no data)",
         .apply = [&options](Value) { return setFlag(options.json); }},
        {.name = "--dpi",
         .placeholder = "N",
         .help = "the display density the melody is worked out for, in whole dots per inch "
                 "(default " +
                 std::to_string(orolune::screen::kStandardDotsPerInch) +
                 "): the map is that many pixels wide, one profile sample per pixel",
         .apply = [&options](Value value) { return applyDensity(value, options); },
         .once = true},
        {.name = "--help",
         .help = "this text",
         .apply = [&options](Value) { return setFlag(options.help); },
         .alias = "-h",
         .endsReading = true,
         .inSynopsis = false},
    });
}

}  // namespace

// Runs in a fixed order: table reading, help, stray operands, terrain listing, then the checks on
// the options together.
orolune::Outcome<Options> parseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    // The apply functions fill `options` as the table reads the arguments. Any refusal, from the
    // table or from an apply function, ends parsing with that refusal.
    const orolune::Outcome<ReadArguments> read = optionTable(options).read(arguments);
    if (!read)
        return read.refusal();
    // Help takes precedence over every later check, so help still prints even when stray operands
    // or missing regions would otherwise be refused.
    if (options.help)
        return options;
    // Only the first stray operand is named in the message.
    if (!read->operands.empty())
        return badArguments("unknown argument: " + read->operands.front());
    // Listing terrains needs no region, so checkTogether is skipped, but stray operands are still
    // refused above.
    if (options.listTerrains)
        return options;
    // Runs after all options are read, because these rules involve several options at once.
    if (auto together = checkTogether(options, read->given); !together)
        return together.refusal();
    return options;
}

// Builds the table over a throwaway Options only for its help strings; its apply lambdas are never
// run here.
std::string usageText() {
    Options unused;
    std::string notes =
        "Degrees 0 to 8 are the notes C5 to D6; a sample without data, or a region\n"
        "without any altitude, gives degree -1 and note 120 (C9), as the player sends\n"
        "it.\n"
        "\n"
        "The files appear whole, both or neither; a file replaced keeps its permissions.\n"
        "\n"
        "Exit status: 0 done; 1 refused (unreadable grid, no such built-in terrain, no\n"
        "header for --box or --route, a view, box or route wholly outside the grid, a\n"
        "file that cannot be read as a route, no SoundFont, an output not writable, or\n"
        "the grid, its header or the other output under another name; nothing is\n"
        "written); 2 bad arguments.\n"
        "\n"
        "Instruments:\n";
    // One line per General MIDI program, numbered from 0 to kCount - 1 with its name from kNames.
    for (int program = 0; program < instruments::kCount; ++program)
        notes += "  " + std::to_string(program) + " " +
                 instruments::kNames[static_cast<std::size_t>(program)] + "\n";
    // The two forms give the synopsis's two lines: a normal run, and --list-terrains on its own.
    return optionTable(unused).usage({
        .program = "orolune-melody",
        .forms = {"[--grid | --terrain] (--view | --box | --route [--layer] [--feature]) "
                  "[--absolute | --range] [--instrument] [--loops] [--midi] [--wav] [--json] "
                  "[--dpi]",
                  "--list-terrains"},
        .description =
            "Prints the sixteen notes that Orolune plays for a region of its elevation grid,\n"
            "or for a route over it, and writes them as a MIDI or WAV file, as the window's\n"
            "export does.\n",
        .notes = notes,
    });
}

}  // namespace melody_command
