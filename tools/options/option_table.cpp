/*
 * Parses command-line arguments against a table of declared options and renders the same table as
 * usage text. The constructor rejects bad or repeated spellings, so `find` can return the first
 * match. `read` walks the arguments once, applying each option's handler in order and collecting
 * operands. `synopsis` and `optionList` build the help text, both through `wrapped`, which keeps a
 * name and its placeholder together through a marker byte that becomes a space only after
 * wrapping.
 */
#include "tools/options/option_table.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace orolune::options {

namespace {

// The usage text fits a terminal of 80 columns.
constexpr std::size_t kWidth = 79;
// Options whose name and placeholder are longer than this have their help
// start on the next line, so that one long option does not push every
// help text to the right.
constexpr std::size_t kLongestLabel = 20;
// Joins an option's name to its placeholder while a line is wrapped, so that
// the two stay on one line.
constexpr char kUnbreakableSpace = '\x1f';

// Columns a text takes: its UTF-8 characters, not its bytes.
std::size_t columns(const std::string& text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two-byte "é" counts as
    // one column.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    // Stream extraction collapses runs of spaces and line breaks, so help text may be laid out in
    // the source however it reads best.
    std::istringstream in(text);
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

// The words as lines: the first begins with `first`, the others with
// `indent` spaces, each line as full as the width allows (a word longer than
// a line stands alone on one).
std::string wrapped(const std::vector<std::string>& text, const std::string& first,
                    std::size_t indent) {
    // `out` collects the whole text and `line` only the current line, whose columns decide
    // wrapping. The line starts as `first`, so the first word's fit is measured after that prefix.
    std::string out = first, line = first;
    bool lineEmpty = true;
    for (const std::string& word : text) {
        // A word moves to a new line only when the line already holds one, so an overlong word is
        // still placed. With 75 columns used, a 4-column word needs 75+1+4=80 > 79 and wraps.
        if (!lineEmpty && columns(line) + 1 + columns(word) > kWidth) {
            out += "\n" + std::string(indent, ' ');
            line = std::string(indent, ' ');
            lineEmpty = true;
        }
        const std::string piece = (lineEmpty ? "" : " ") + word;
        out += piece;
        line += piece;
        lineEmpty = false;
    }
    // While wrapping, the marker counts as one column, the same as the space it becomes.
    std::replace(out.begin(), out.end(), kUnbreakableSpace, ' ');
    return out + "\n";
}

std::string label(const Option& option) {
    return (option.alias.empty() ? "" : option.alias + ", ") + option.name +
           (option.placeholder.empty() ? "" : " " + option.placeholder);
}

Refusal badArguments(std::string reason) { return refuse(std::move(reason), kExitBadArguments); }

}  // namespace

OptionTable::OptionTable(std::vector<Option> options) : options_(std::move(options)) {
    std::set<std::string> spellings;
    for (const Option& option : options_) {
        // Names must start with "--", and no spelling, name or alias, may repeat anywhere in the
        // table. A breach is a programming error, so it throws rather than refusing.
        if (!option.name.starts_with("--") || !spellings.insert(option.name).second ||
            (!option.alias.empty() && !spellings.insert(option.alias).second))
            throw std::logic_error("option table: " + option.name + " declared twice or unnamed");
    }
}

const Option* OptionTable::find(const std::string& spelling) const {
    for (const Option& option : options_)
        if (spelling == option.name || (!option.alias.empty() && spelling == option.alias))
            return &option;
    return nullptr;
}

Outcome<ReadArguments> OptionTable::read(const std::vector<std::string>& arguments) const {
    ReadArguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Everything after "--" is an operand, even a word that starts with a dash.
        if (argument == "--") {
            read.operands.insert(read.operands.end(), arguments.begin() + static_cast<long>(i) + 1,
                                 arguments.end());
            break;
        }
        // A lone "-" or any word without a leading dash is an operand, so operands and options may
        // interleave.
        if (argument.size() < 2 || argument[0] != '-') {
            read.operands.push_back(argument);
            continue;
        }
        std::string spelling = argument;
        std::optional<std::string> value;
        // Only long spellings split at "=". A short alias written as "-o=x" is looked up whole and
        // so is reported as unknown.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            spelling = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const Option* option = find(spelling);
        if (!option)
            return badArguments("unknown option " + spelling);
        if (option->placeholder.empty() && value)
            return badArguments(option->name + " takes no value");
        // A value-taking option without "=" consumes the next argument, even one that begins with
        // a dash.
        if (!option->placeholder.empty() && !value) {
            if (i + 1 >= arguments.size())
                return badArguments(option->name + " needs a value");
            value = arguments[++i];
        }
        // `given` records the canonical name, so an alias and its name count as the same option. A
        // repeat is refused only for options marked `once`; for others, `apply` runs again.
        if (!read.given.insert(option->name).second && option->once)
            return badArguments(option->name + " given twice");
        // The handler's reason is kept, but the exit code becomes `kExitBadArguments`.
        if (auto applied = option->apply(value.value_or("")); !applied)
            return badArguments(applied.reason());
        // The arguments after this option are neither read nor kept as operands.
        if (option->endsReading)
            break;
    }
    return read;
}

std::string OptionTable::synopsis(const UsageText& text) const {
    std::set<std::string> named;
    std::vector<std::vector<std::string>> forms;
    for (const std::string& form : text.forms) {
        std::vector<std::string> written;
        for (const std::string& word : words(form)) {
            // Brackets, bars and commas are peeled off to find the option a word names. For
            // example, "[-o|" yields core "-o", and "[" and "|" are put back around the canonical
            // name.
            const std::size_t begin = word.find_first_not_of("([");
            const std::size_t end = word.find_last_not_of(")]|,");
            const bool bracketsOnly =
                begin == std::string::npos || end == std::string::npos || end < begin;
            const std::string core = bracketsOnly ? "" : word.substr(begin, end - begin + 1);
            if (core.size() < 2 || core[0] != '-') {
                written.push_back(word);
                continue;
            }
            const Option* option = find(core);
            if (!option)
                throw std::logic_error("usage of " + text.program + " names no option " + core);
            named.insert(option->name);
            written.push_back(word.substr(0, begin) + option->name +
                              (option->placeholder.empty()
                                   ? ""
                                   : std::string(1, kUnbreakableSpace) + option->placeholder) +
                              word.substr(end + 1));
        }
        forms.push_back(std::move(written));
    }
    // With no forms, an empty one is made, so options not named in any form still get a first
    // line.
    if (forms.empty())
        forms.emplace_back();
    // Synopsis options no form names are appended to the first form, in table order.
    for (const Option& option : options_)
        if (option.inSynopsis && !named.count(option.name))
            forms.front().push_back(
                "[" + option.name +
                (option.placeholder.empty() ? "" : kUnbreakableSpace + option.placeholder) + "]");

    const std::string first = "Usage: " + text.program + " ";
    std::string out;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Later forms start with seven spaces, the width of "Usage: ", and all forms continue at
        // the column after "Usage: program ".
        const std::string start = i == 0 ? first : std::string(7, ' ') + text.program + " ";
        out += wrapped(forms[i], start, columns(first));
    }
    return out;
}

std::string OptionTable::optionList() const {
    std::size_t labelColumns = 0;
    // Only labels of at most `kLongestLabel` columns set the help column. If the longest such
    // label takes 14 columns, help starts at 2+14+2=18.
    for (const Option& option : options_)
        if (columns(label(option)) <= kLongestLabel)
            labelColumns = std::max(labelColumns, columns(label(option)));
    const std::size_t helpColumn = 2 + labelColumns + 2;
    std::string out;
    for (const Option& option : options_) {
        std::string start = "  " + label(option);
        // A label too long for the help column gets a line of its own, and its help starts on the
        // next line at that column.
        if (columns(start) + 2 > helpColumn) {
            out += start + "\n";
            start = std::string(helpColumn, ' ');
        } else {
            start += std::string(helpColumn - columns(start), ' ');
        }
        out += wrapped(words(option.help), start, helpColumn);
    }
    return out;
}

std::string OptionTable::usage(const UsageText& text) const {
    std::string out = synopsis(text);
    if (!text.description.empty())
        out += "\n" + text.description;
    out += "\nOptions (a value may also be written --option=VALUE):\n" + optionList();
    if (!text.notes.empty())
        out += "\n" + text.notes;
    return out;
}

std::string badArgumentsLine(const std::string& program, const std::string& reason) {
    return program + ": " + reason + " (see --help)\n";
}

}  // namespace orolune::options
