#include "tools/melody/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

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

bool finiteNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool fourNumbers(const std::string& text, std::array<double, 4>& out) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    if (!text.empty() && text.back() == ',')
        parts.push_back("");
    if (parts.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!finiteNumber(parts[i], out[i]))
            return false;
    return true;
}

}  // namespace

orolune::Outcome<Options> parseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    bool instrumentGiven = false, loopsGiven = false, dpiGiven = false, gridGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--json") {
            options.json = true;
            continue;
        }
        static const std::vector<std::string> withValue = {
            "--grid", "--view", "--box", "--instrument", "--loops", "--midi", "--wav", "--dpi"};
        bool known = false;
        for (const std::string& name : withValue)
            known = known || option == name;
        if (!known)
            return badArguments("unknown argument: " + option);
        if (i + 1 >= arguments.size())
            return badArguments(option + " needs a value");
        const std::string& value = arguments[++i];
        auto once = [&](bool& given) {
            const bool first = !given;
            given = true;
            return first;
        };
        if (option == "--grid") {
            if (!once(gridGiven))
                return badArguments("--grid given twice");
            if (value.empty())
                return badArguments("--grid needs a file name");
            options.grid = value;
        } else if (option == "--view" || option == "--box") {
            if (options.view || options.box)
                return badArguments("give one region: --view or --box, once");
            std::array<double, 4> numbers{};
            if (!fourNumbers(value, numbers))
                return badArguments(option + " needs four numbers separated by commas, not '" +
                                    value + "'");
            if (option == "--view") {
                options.view = numbers;
            } else {
                const auto [west, south, east, north] =
                    boxAcross180({numbers[0], numbers[1], numbers[2], numbers[3]});
                if (!(west < east && south < north))
                    return badArguments("--box needs WEST < EAST and SOUTH < NORTH");
                if (south < -90 || north > 90)
                    return badArguments("--box latitudes lie between -90 and 90");
                if (east - west > 360)
                    return badArguments("--box is wider than the whole earth");
                options.box = {west, south, east, north};
            }
        } else if (option == "--instrument") {
            if (!once(instrumentGiven))
                return badArguments("--instrument given twice");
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
        } else if (option == "--loops") {
            if (!once(loopsGiven))
                return badArguments("--loops given twice");
            if (!wholeNumber(value, 1, kMaxLoops, options.loops))
                return badArguments("--loops takes a whole number from 1 to " +
                                    std::to_string(kMaxLoops) + ", not '" + value + "'");
        } else if (option == "--midi" || option == "--wav") {
            std::optional<std::string>& target = option == "--midi" ? options.midi : options.wav;
            if (target)
                return badArguments(option + " given twice");
            if (value.empty())
                return badArguments(option + " needs a file name");
            target = value;
        } else if (option == "--dpi") {
            if (!once(dpiGiven))
                return badArguments("--dpi given twice");
            if (!wholeNumber(value, 24, 1440, options.dotsPerInch))
                return badArguments("--dpi takes whole dots per inch from 24 to 1440, not '" +
                                    value + "'");
        }
    }
    if (options.help)
        return options;
    if (!options.view && !options.box)
        return badArguments("give a region: --view X0,Y0,X1,Y1 or --box WEST,SOUTH,EAST,NORTH");
    if (options.midi && options.wav && *options.midi == *options.wav)
        return badArguments("--midi and --wav name the same file");
    return options;
}

std::string usageText() {
    std::string text =
        "Usage: orolune-melody [--grid FILE] (--view X0,Y0,X1,Y1 | --box WEST,SOUTH,EAST,NORTH)\n"
        "                      [--instrument N|NAME] [--loops N] [--midi OUT.mid] [--wav OUT.wav]\n"
        "                      [--json] [--dpi N]\n"
        "\n"
        "Prints the sixteen notes that Orolune plays for a region of its elevation grid, and\n"
        "writes them as a MIDI or WAV file, as the window's export does.\n"
        "\n"
        "  --grid FILE        the elevation grid (default: out.dat in the current folder)\n"
        "  --view X0,Y0,X1,Y1 the view in grid cells as the window holds it: left column, top\n"
        "                     row, right column, bottom row; fractions allowed, an end before\n"
        "                     its beginning mirrors the view, cells outside the grid have no data\n"
        "  --box W,S,E,N      a longitude/latitude box in degrees; needs the grid's header\n"
        "                     (FILE.hdr). A box partly outside the grid is allowed, one wholly\n"
        "                     outside is refused\n"
        "  --instrument N|NAME  General MIDI program 0-127 or its name as the window's list\n"
        "                     spells it, letter case ignored (default 48, Ensamble Strings)\n"
        "  --loops N          times the sixteen notes repeat in the files (default 4)\n"
        "  --midi OUT.mid     write a Standard MIDI File (format 1, 150 bpm, 4/4)\n"
        "  --wav OUT.wav      write a WAV file (44.1 kHz, 16-bit stereo) rendered with the\n"
        "                     SoundFont the program uses (OROLUNE_SOUNDFONT, else the\n"
        "                     standard places)\n"
        "  --json             print one JSON object instead of the table: the view, the\n"
        "                     instrument and the notes (degree, MIDI note, name, altitude or\n"
        "                     null for no data)\n"
        "  --dpi N            the display density the melody is worked out for, in whole dots\n"
        "                     per inch (default 96): the map is that many pixels wide, one\n"
        "                     profile sample per pixel\n"
        "  --help             this text\n"
        "\n"
        "Degrees 0 to 8 are the notes C5 to D6; a sample without data, or a region without any\n"
        "altitude, gives degree -1 and note 120 (C9), as the player sends it.\n"
        "\n"
        "Exit status: 0 done; 1 refused (unreadable grid, no header for --box, box outside the\n"
        "grid, no SoundFont, output not writable; nothing is written); 2 bad arguments.\n"
        "\n"
        "Instruments:\n";
    for (int program = 0; program < instruments::kCount; ++program)
        text += "  " + std::to_string(program) + " " +
                instruments::kNames[static_cast<std::size_t>(program)] + "\n";
    return text;
}

}  // namespace melody_command
