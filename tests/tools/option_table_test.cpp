// The option table the commands share: how it reads arguments, what it
// refuses, and the usage it writes from the options it holds.
#include "tools/options/option_table.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace orolune::options {
namespace {

// What a test table's options were given.
struct Given {
    std::vector<std::string> sizes;
    bool loud = false;
    bool help = false;
};

// Builds a new table whose apply callbacks write into the caller's Given by reference, so given
// must outlive every read on the table. Its four options cover each kind the tests need: --size
// takes a value and can refuse one, --colour takes a value and is once, --loud is a flag with an
// alias, and --help ends reading and is left out of the synopsis.
OptionTable testTable(Given& given) {
    return OptionTable({
        {.name = "--size",
         .placeholder = "N",
         .help = "how big",
         .apply = [&given](const std::string& value) -> Outcome<> {
             // The refusal test expects this exact text, so a reason given by an option's own
             // apply reaches read's result unchanged.
             if (value == "huge")
                 return refuse("--size takes a number, not 'huge'");
             given.sizes.push_back(value);
             return done();
         }},
        {.name = "--colour",
         .placeholder = "NAME",
         .help = "which colour",
         .apply = [](const std::string&) { return done(); },
         .once = true},
        {.name = "--loud",
         .help = "louder",
         .apply =
             [&given](const std::string&) {
                 given.loud = true;
                 return done();
             },
         .alias = "-l"},
        {.name = "--help",
         .help = "this text",
         .apply =
             [&given](const std::string&) {
                 given.help = true;
                 return done();
             },
         .alias = "-h",
         .endsReading = true,
         .inSynopsis = false},
    });
}

// Each case traces one reading rule. '--size=' gives an empty value and does not take the next
// argument. Only the first '=' splits, so '--size=x=y' gives 'x=y'. A value may start with '-',
// even '--loud', which is then not applied as a flag. A lone '-' is an operand. After '--' every
// argument is an operand, even one that names an option.
TEST(OptionTable, ReadsAValueInEitherSpellingAndKeepsTheOperands) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> sizes, operands;
        bool loud;
    };
    const std::vector<Case> cases = {
        {{"--size", "3", "a"}, {"3"}, {"a"}, false},
        {{"--size=3", "a"}, {"3"}, {"a"}, false},
        {{"a", "--size=", "b"}, {""}, {"a", "b"}, false},
        {{"--size", "-4", "--size=x=y"}, {"-4", "x=y"}, {}, false},
        {{"--size", "--loud"}, {"--loud"}, {}, false},
        {{"-l", "-", "--loud"}, {}, {"-"}, true},
        {{"--loud", "--", "--size", "-l"}, {}, {"--size", "-l"}, true},
    };
    for (const Case& c : cases) {
        Given given;
        // The table is a temporary that is gone after this line, so the checks below rely on the
        // result holding its own operands.
        const auto read = testTable(given).read(c.arguments);
        // The first argument labels the case in failure messages; every case has at least one.
        ASSERT_TRUE(read) << c.arguments[0] << ": " << read.reason();
        EXPECT_EQ(given.sizes, c.sizes) << c.arguments[0];
        EXPECT_EQ(read->operands, c.operands) << c.arguments[0];
        EXPECT_EQ(given.loud, c.loud) << c.arguments[0];
    }
}

// An unknown long option is reported without its '=value', so '--fast=yes' reports '--fast', while
// '-l=1' is not split and is unknown as a whole. Every refusal, including one that comes from an
// option's apply, ends with kExitBadArguments.
TEST(OptionTable, RefusesWithTheReasonAndTheStatusOfBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"--fast"}, "unknown option --fast"},
        {{"--fast=yes"}, "unknown option --fast"},
        {{"-x"}, "unknown option -x"},
        {{"-l=1"}, "unknown option -l=1"},
        {{"--size"}, "--size needs a value"},
        {{"--loud=yes"}, "--loud takes no value"},
        {{"--colour", "red", "--colour=blue"}, "--colour given twice"},
        {{"--size", "huge"}, "--size takes a number, not 'huge'"},
    };
    for (const Case& c : cases) {
        Given given;
        const auto read = testTable(given).read(c.arguments);
        ASSERT_FALSE(read) << c.arguments[0];
        EXPECT_EQ(read.reason(), c.reason);
        EXPECT_EQ(read.exitStatus(), kExitBadArguments) << c.reason;
    }
}

// given holds each option's long name once: -l and --loud both count as --loud, and --size is
// applied twice because it is not once.
TEST(OptionTable, SaysWhichOptionsWereGivenAndAllowsRepeatsUnlessOnce) {
    Given given;
    const auto read = testTable(given).read({"--size", "1", "-l", "--size=2", "--loud"});
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->given, (std::set<std::string>{"--size", "--loud"}));
    EXPECT_EQ(given.sizes, (std::vector<std::string>{"1", "2"}));
}

// After -h, '--fast' (unknown) and a bare '--size' (no value) would each be refused, yet read
// succeeds, and the -l read before it was still applied.
TEST(OptionTable, HelpEndsTheReading) {
    Given given;
    const auto read = testTable(given).read({"-l", "-h", "--fast", "--size"});
    ASSERT_TRUE(read) << read.reason();
    EXPECT_TRUE(given.help);
    EXPECT_TRUE(given.loud);
}

// Each option named in a form gets its placeholder, and later forms line up under the first, after
// "Usage: ". Help texts start two spaces after the widest entry, '--colour NAME', so at column 17.
// Aliases come first, and --help is listed even though it is left out of the synopsis.
TEST(OptionTable, WritesTheUsageFromItsOptions) {
    Given given;
    const std::string usage = testTable(given).usage({
        .program = "tool",
        .forms = {"[--size | --loud] FILE", "--colour"},
        .description = "Does things.\n",
        .notes = "Exit status: 0.\n",
    });
    EXPECT_EQ(usage,
              "Usage: tool [--size N | --loud] FILE\n"
              "       tool --colour NAME\n"
              "\n"
              "Does things.\n"
              "\n"
              "Options (a value may also be written --option=VALUE):\n"
              "  --size N       how big\n"
              "  --colour NAME  which colour\n"
              "  -l, --loud     louder\n"
              "  -h, --help     this text\n"
              "\n"
              "Exit status: 0.\n");
}

// An option that no form names is added to the first; a form that names an
// option the table does not hold cannot be written.
TEST(OptionTable, WritesEveryOptionInTheSynopsisAndNoOther) {
    Given given;
    const OptionTable table = testTable(given);
    // Options that no form names go after the first form, bracketed, in table order; --help is
    // left out because inSynopsis is false.
    const std::string usage = table.usage({.program = "tool", .forms = {"FILE"}});
    EXPECT_EQ(usage.substr(0, usage.find('\n')),
              "Usage: tool FILE [--size N] [--colour NAME] [--loud]");
    // Naming an option the table lacks throws std::logic_error; it is not reported as a refused
    // read.
    EXPECT_THROW((void)table.usage({.program = "tool", .forms = {"[--gone] FILE"}}),
                 std::logic_error);
}

// Here the help column is 15: a two-space indent, '--grid FILE' and two spaces. '--box
// WEST,SOUTH,EAST,NORTH' is too wide for it, so the entry takes a line of its own and its help
// goes under it at column 15.
TEST(OptionTable, WrapsLongTextsAndPutsLongOptionsOnALineOfTheirOwn) {
    const std::string longHelp =
        "a help text long enough to run past the end of one line of the usage, which is "
        "seventy-nine columns wide, so that it goes on under itself";
    const OptionTable table({
        {.name = "--box", .placeholder = "WEST,SOUTH,EAST,NORTH", .help = "the box"},
        {.name = "--grid", .placeholder = "FILE", .help = longHelp},
    });
    const std::string usage =
        table.usage({.program = "tool", .forms = {"[--grid] [--box] SOURCE OUTPUT"}});
    EXPECT_NE(usage.find("  --box WEST,SOUTH,EAST,NORTH\n               the box\n"),
              std::string::npos)
        << usage;
    // The long help: on the option's line and under it, every line within
    // the width, nothing lost.
    const std::string start = "  --grid FILE  ";
    const std::size_t at = usage.find(start);
    ASSERT_NE(at, std::string::npos) << usage;
    std::istringstream lines(usage.substr(at + start.size()));
    std::string rejoined, line;
    int lineCount = 0;
    for (; std::getline(lines, line); ++lineCount) {
        if (lineCount > 0) {
            // Continuation lines hang at column 15. Stripping those spaces and joining the lines
            // with single spaces must rebuild the help exactly, so wrapping may break only at
            // spaces.
            ASSERT_TRUE(line.starts_with(std::string(15, ' '))) << line;
            line = line.substr(15);
        }
        // 15 is added to the first line as well, since its text also starts at column 15.
        EXPECT_LE(line.size() + 15, 79u) << line;
        rejoined += (lineCount ? " " : "") + line;
    }
    EXPECT_GE(lineCount, 2) << usage;
    EXPECT_EQ(rejoined, longHelp);
    // The option and its placeholder stay together on a line.
    EXPECT_EQ(usage.find("--box\n"), std::string::npos) << usage;
}

// A repeated long name or a repeated alias throws at construction, even when the alias is on a
// different option.
TEST(OptionTable, RefusesAnOptionDeclaredTwice) {
    EXPECT_THROW(OptionTable({{.name = "--size"}, {.name = "--size"}}), std::logic_error);
    EXPECT_THROW(OptionTable({{.name = "--size", .alias = "-s"}, {.name = "--sun", .alias = "-s"}}),
                 std::logic_error);
}

// The reason is prefixed with the program name, followed by '(see --help)', and ends in one
// newline.
TEST(OptionTable, BadArgumentsAreOneLineThatPointsToHelp) {
    EXPECT_EQ(badArgumentsLine("tool", "unknown option --fast"),
              "tool: unknown option --fast (see --help)\n");
}

}  // namespace
}  // namespace orolune::options
