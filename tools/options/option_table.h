// The command-line options of Orolune's commands, each declared once in a
// table: its name, whether it takes a value and what the value stands for,
// its help and what it does. The table reads the arguments (`--name value`
// and `--name=value` alike) and writes the usage text, so that what a
// command accepts and what its --help says come from one place.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/outcome.h"

namespace orolune::options {

struct Option {
    // The long name, with its dashes: "--grid".
    std::string name = {};
    // What the value stands for in the usage ("FILE"); empty for an option
    // that takes no value.
    std::string placeholder = {};
    // One paragraph, wrapped to the usage text's width.
    std::string help = {};
    // Applies the value (empty for an option without one); refused when the
    // value does not fit.
    std::function<Outcome<>(const std::string& value)> apply = {};
    // A short spelling, such as "-h"; empty for none.
    std::string alias = {};
    // Given twice, refused.
    bool once = false;
    // The arguments after it are not read: --help shows the usage whatever
    // follows.
    bool endsReading = false;
    // Written in the usage's synopsis; --help is listed with the options only.
    bool inSynopsis = true;
};

// What the arguments held besides the options.
struct ReadArguments {
    // The arguments that are not options, in order; after "--" every one is.
    std::vector<std::string> operands;
    // The long names of the options given.
    std::set<std::string> given;
};

// The parts of a command's usage text besides its options.
struct UsageText {
    std::string program = {};
    // The forms of the command line. A word that names an option of the
    // table, bracketed or not ("[--grid", "--feature])"), is written with
    // its value's placeholder; the options that no form names are added to
    // the first form. Wrapped to the width.
    std::vector<std::string> forms = {};
    // Written as they are, before and after the options.
    std::string description = {};
    std::string notes = {};
};

class OptionTable {
public:
    explicit OptionTable(std::vector<Option> options);

    // Reads the arguments (without the program's name) in order, applying
    // each option as it comes. An argument of two characters or more that
    // starts with "-" is an option, "-" alone and the arguments after "--"
    // are operands. Refused with exit status 2 and the reason: an unknown
    // option, a value missing or given to an option that takes none, an
    // option given twice that may be given once, or what an option refused.
    Outcome<ReadArguments> read(const std::vector<std::string>& arguments) const;

    // "Usage: PROGRAM FORM ...", the description, every option with its
    // placeholder and help, and the notes.
    std::string usage(const UsageText& text) const;

private:
    const Option* find(const std::string& spelling) const;
    std::string synopsis(const UsageText& text) const;
    std::string optionList() const;

    std::vector<Option> options_;
};

// The line a command prints for bad arguments: its name, the reason and
// where to look.
std::string badArgumentsLine(const std::string& program, const std::string& reason);

}  // namespace orolune::options
