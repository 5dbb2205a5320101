#include "tools/melody/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "common/audio.h"
#include "common/text.h"
#include "melody/instruments.h"
#include "tools/melody/box_on_grid.h"

namespace melody_command {

namespace {

constexpr int kMaxLoops = 1000;

orolune::Refusal badArguments(std::string reason) {
    return orolune::refuse(std::move(reason), orolune::kExitBadArguments);
}

bool wholeNumber(const std::string& text, long lowest, long highest, int& out) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < lowest || value > highest)
        return false;
    out = static_cast<int>(value);
    return true;
}

// A finite number that the text gives exactly: one too small for a double
// (underflow) is refused as one too large is.
bool finiteNumber(const std::string& text, double& out) {
    errno = 0;
    const std::optional<double> value = orolune::text::parseNumber(text);
    if (!value || errno == ERANGE)
        return false;
    out = *value;
    return true;
}

template <std::size_t count>
bool numbersSeparatedByCommas(const std::string& text, std::array<double, count>& out) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    if (!text.empty() && text.back() == ',')
        parts.push_back("");
    if (parts.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!finiteNumber(parts[i], out[i]))
            return false;
    return true;
}

using Applied = orolune::Outcome<void>;

Applied applyGrid(const std::string&, const std::string& value, Options& options) {
    if (value.empty())
        return badArguments("--grid needs a file name");
    options.grid = value;
    return orolune::done();
}

Applied applyRegion(const std::string& name, const std::string& value, Options& options) {
    std::array<double, 4> numbers{};
    if (!numbersSeparatedByCommas(value, numbers))
        return badArguments(name + " needs four numbers separated by commas, not '" + value + "'");
    if (name == "--view") {
        options.view = numbers;
        return orolune::done();
    }
    const auto [west, south, east, north] =
        boxAcross180({numbers[0], numbers[1], numbers[2], numbers[3]});
    if (!(west < east && south < north))
        return badArguments("--box needs WEST < EAST and SOUTH < NORTH");
    if (south < -90 || north > 90)
        return badArguments("--box latitudes lie between -90 and 90");
    if (east - west > 360)
        return badArguments("--box is wider than the whole earth");
    options.box = {west, south, east, north};
    return orolune::done();
}

Applied applyRoute(const std::string&, const std::string& value, Options& options) {
    if (value.empty())
        return badArguments("--route needs a file name");
    options.route = value;
    return orolune::done();
}

Applied applyLayer(const std::string&, const std::string& value, Options& options) {
    if (value.empty())
        return badArguments("--layer needs a layer's name");
    options.layer = value;
    return orolune::done();
}

Applied applyFeature(const std::string&, const std::string& value, Options& options) {
    int feature = 0;
    if (!wholeNumber(value, 0, 999999999, feature))
        return badArguments("--feature takes a whole number from 0, not '" + value + "'");
    options.feature = feature;
    return orolune::done();
}

Applied applyRange(const std::string&, const std::string& value, Options& options) {
    std::array<double, 2> range{};
    if (!numbersSeparatedByCommas(value, range))
        return badArguments("--range needs two numbers separated by a comma, not '" + value + "'");
    if (!(range[0] < range[1]))
        return badArguments("--range needs LOW < HIGH");
    options.range = range;
    options.absolute = true;
    return orolune::done();
}

Applied applyInstrument(const std::string&, const std::string& value, Options& options) {
    int program = 0;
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

Applied applyLoops(const std::string&, const std::string& value, Options& options) {
    if (!wholeNumber(value, 1, kMaxLoops, options.loops))
        return badArguments("--loops takes a whole number from 1 to " + std::to_string(kMaxLoops) +
                            ", not '" + value + "'");
    return orolune::done();
}

Applied applyOutput(const std::string& name, const std::string& value, Options& options) {
    if (value.empty())
        return badArguments(name + " needs a file name");
    (name == "--midi" ? options.midi : options.wav) = value;
    return orolune::done();
}

Applied applyDensity(const std::string&, const std::string& value, Options& options) {
    if (!wholeNumber(value, 24, 1440, options.dotsPerInch))
        return badArguments("--dpi takes whole dots per inch from 24 to 1440, not '" + value + "'");
    return orolune::done();
}

// The options that take a value, each with what it does with it.
struct ValueOption {
    const char* name;
    Applied (*apply)(const std::string& name, const std::string& value, Options& options);
};

constexpr ValueOption kValueOptions[] = {
    {"--grid", applyGrid},       {"--view", applyRegion},
    {"--box", applyRegion},      {"--instrument", applyInstrument},
    {"--loops", applyLoops},     {"--midi", applyOutput},
    {"--wav", applyOutput},      {"--dpi", applyDensity},
    {"--route", applyRoute},     {"--layer", applyLayer},
    {"--feature", applyFeature}, {"--range", applyRange},
};

const ValueOption* valueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

bool isRegion(const std::string& name) {
    return name == "--view" || name == "--box" || name == "--route";
}

// Reads the option at arguments[i] and its value, moving i past the value;
// each option may be given once, and one region only.
Applied readOption(const std::vector<std::string>& arguments, std::size_t& i,
                   std::set<std::string>& given, Options& options) {
    const std::string& name = arguments[i];
    const ValueOption* option = valueOption(name);
    if (!option)
        return badArguments("unknown argument: " + name);
    if (i + 1 >= arguments.size())
        return badArguments(name + " needs a value");
    const std::string& value = arguments[++i];
    if (isRegion(name) ? (options.view || options.box || options.route)
                       : !given.insert(name).second)
        return isRegion(name) ? badArguments("give one region: --view, --box or --route, once")
                              : badArguments(name + " given twice");
    return option->apply(name, value, options);
}

// What holds for the options together, once all are read.
Applied checkTogether(const Options& options) {
    if (!options.view && !options.box && !options.route)
        return badArguments(
            "give a region: --view X0,Y0,X1,Y1, --box WEST,SOUTH,EAST,NORTH or --route FILE");
    if ((options.layer || options.feature) && !options.route)
        return badArguments(std::string(options.layer ? "--layer" : "--feature") +
                            " chooses a line of a route file: give --route FILE");
    if (options.midi && options.wav && *options.midi == *options.wav)
        return badArguments("--midi and --wav name the same file");
    return orolune::done();
}

}  // namespace

orolune::Outcome<Options> parseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--absolute") {
            options.absolute = true;
        } else if (auto read = readOption(arguments, i, given, options); !read) {
            return read.refusal();
        }
    }
    if (options.help)
        return options;
    if (auto together = checkTogether(options); !together)
        return together.refusal();
    return options;
}

std::string usageText() {
    const std::string defaultInstrument =
        std::to_string(orolune::melody::kDefaultInstrument) + ", " +
        instruments::kNames[static_cast<std::size_t>(orolune::melody::kDefaultInstrument)];
    const std::string sampleRate =
        orolune::text::significant(orolune::audio::kSampleRate / 1000.0, 3) + " kHz";
    std::string text =
        "Usage: orolune-melody [--grid FILE] (--view X0,Y0,X1,Y1 | --box WEST,SOUTH,EAST,NORTH |\n"
        "                      --route FILE [--layer NAME] [--feature N])\n"
        "                      [--absolute | --range LOW,HIGH] [--instrument N|NAME] [--loops N]\n"
        "                      [--midi OUT.mid] [--wav OUT.wav] [--json] [--dpi N]\n"
        "\n"
        "Prints the sixteen notes that Orolune plays for a region of its elevation grid, or\n"
        "for a route over it, and writes them as a MIDI or WAV file, as the window's export\n"
        "does.\n"
        "\n"
        "  --grid FILE        the elevation grid (default: " +
        std::string(orolune::grid::kGridFileName) +
        " in the current folder)\n"
        "  --view X0,Y0,X1,Y1 the view in grid cells as the window holds it: left column, top\n"
        "                     row, right column, bottom row; fractions allowed, an end before\n"
        "                     its beginning mirrors the view, cells outside the grid have no "
        "data;\n"
        "                     a view wholly outside the grid is refused\n"
        "  --box W,S,E,N      a longitude/latitude box in degrees; needs the grid's header\n"
        "                     (FILE.hdr). A box partly outside the grid is allowed, one wholly\n"
        "                     outside is refused. WEST east of EAST crosses 180 degrees:\n"
        "                     179.5,-1,-179.5,1 is 179.5..180.5, on a grid of either side\n"
        "  --route FILE       a route: a GPX, GeoJSON or KML file, or another vector file that\n"
        "                     GDAL reads; needs the grid's header. A GPX file gives its first\n"
        "                     track (its segments joined), or its first route when it has no\n"
        "                     track; another file its first line. The profile follows the route\n"
        "                     with as many samples as a view's diagonal\n"
        "  --layer NAME       the layer of the route file to read (a GPX file's: tracks, routes)\n"
        "  --feature N        the feature to read, counted from 0, of the layer named or else\n"
        "                     of the first (a GPX file's tracks)\n"
        "  --absolute         absolute pitch: degrees over the terrain's lowest to highest\n"
        "                     altitude as its header records them (else 0 to 4000 m), the same\n"
        "                     altitude always the same note; degrees clamped to 0-8. Without it\n"
        "                     each region or route spans the whole scale (relative pitch)\n"
        "  --range LOW,HIGH   absolute pitch over LOW to HIGH metres (implies --absolute)\n"
        "  --instrument N|NAME  General MIDI program 0-127 or its name as the window's list\n"
        "                     spells it, letter case ignored (default " +
        defaultInstrument +
        ")\n"
        "  --loops N          times the sixteen notes repeat in the files (default " +
        std::to_string(orolune::melody::kDefaultLoops) +
        ")\n"
        "  --midi OUT.mid     write a Standard MIDI File (format 1, 150 bpm, 4/4)\n"
        "  --wav OUT.wav      write a WAV file (" +
        sampleRate +
        ", 16-bit stereo) rendered with the\n"
        "                     SoundFont the program uses (OROLUNE_SOUNDFONT, else the\n"
        "                     standard places)\n"
        "  --json             print one JSON object instead of the table: the view or the route\n"
        "                     (its length in km and each sample's lon, lat and km along it),\n"
        "                     the pitch mapping and its range, the instrument and the notes\n"
        "                     (degree, MIDI note, name, altitude or null for no data)\n"
        "  --dpi N            the display density the melody is worked out for, in whole dots\n"
        "                     per inch (default " +
        std::to_string(orolune::screen::kStandardDotsPerInch) +
        "): the map is that many pixels wide, one\n"
        "                     profile sample per pixel\n"
        "  --help             this text\n"
        "\n"
        "Degrees 0 to 8 are the notes C5 to D6; a sample without data, or a region without any\n"
        "altitude, gives degree -1 and note 120 (C9), as the player sends it.\n"
        "\n"
        "The files appear whole, both or neither; a file replaced keeps its permissions.\n"
        "\n"
        "Exit status: 0 done; 1 refused (unreadable grid, no header for --box or --route, a\n"
        "view, box or route wholly outside the grid, a file that cannot be read as a route,\n"
        "no SoundFont, an output not writable, or the grid, its header or the other output\n"
        "under another name; nothing is written); 2 bad arguments.\n"
        "\n"
        "Instruments:\n";
    for (int program = 0; program < instruments::kCount; ++program)
        text += "  " + std::to_string(program) + " " +
                instruments::kNames[static_cast<std::size_t>(program)] + "\n";
    return text;
}

}  // namespace melody_command
