/*
 * Runs the command-line tool through Tool, which returns its exit status and both output streams,
 * and checks how it handles words. Usage errors must exit 2 with a getopt-style message and a
 * pointer to the help. Help and the version must go to standard output with status 0. Every
 * command in the two command tables must document its operands and options in lines of at most 80
 * columns. Options must be accepted abbreviated, in either value form, before or after operands,
 * and with POSIXLY_CORRECT set. ParseArguments is also called directly.
 */
#include "cli/clitool.h"
#include "core/base/wholefile.h"
#include "support/scratchfolder.h"
#include "support/toolrun.h"
#include "tessaly/version.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

using test::Tool;
using test::ToolRun;

// Builds the second line of every usage error. The program part grows with the command, so an
// error in info points to "tessaly-pac info --help".
std::string TryHelp(const std::string& program) {
    return "Try '" + program + " --help' for more information.\n";
}

// Wrong command lines say what is wrong, in getopt's words, and where the help is.
TEST(CommandLine, WrongWordsAreNamedWithAPointerToTheHelp) {
    const struct {
        std::vector<std::string> words;
        // Starts with a colon for errors of the program itself, and with a space and the command's
        // name otherwise. The loop below splits it at its first colon to find the program part of
        // the help hint.
        std::string error; // the first line, after "tessaly-pac"
    } cases[] = {
        {{}, ": missing command"},
        {{"frob"}, ": unknown command 'frob'"},
        {{"--x"}, ": unrecognized option '--x'"},
        {{"-q", "info"}, ": invalid option -- 'q'"},
        {{"info", "x.pac", "--x"}, " info: unrecognized option '--x'"},
        {{"info", "--x=1", "x.pac"}, " info: unrecognized option '--x=1'"},
        {{"render", "a.pac", "b.jpg", "-q"}, " render: invalid option -- 'q'"},
        {{"info", "x.pac", "--json=yes"}, " info: option '--json' doesn't allow an argument"},
        {{"new", "x.pac", "--name"}, " new: option '--name' requires an argument"},
        {{"new", "x.pac", "--co", "x"},
         " new: option '--co' is ambiguous; possibilities: '--comment' '--copyright'"},
        {{"unpack", "a.pac"}, " unpack: missing operand DIR"},
        {{"unpack"}, " unpack: missing operands PKG.pac and DIR"},
        {{"info", "a", "b"}, " info: extra operand 'b'"},
        {{"thumbnail", "a.pac", "b.png", "64", "c"}, " thumbnail: extra operand 'c'"},
        {{"help", "frob"}, " help: unknown command 'frob'"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.words);
        // For " info: extra operand 'b'" the colon is at 5, so the hint names "tessaly-pac info".
        // For ": missing command" it is at 0, so the hint names the bare program.
        const std::size_t colon = c.error.find(':');
        // Every usage error here exits with status 2 and prints nothing to standard output.
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tessaly-pac" + c.error + "\n" +
                               TryHelp("tessaly-pac" + c.error.substr(0, colon)));
    }
}

// Help and the version go to standard output, exit 0, whichever way they are asked for.
TEST(CommandLine, HelpAndVersionEveryWay) {
    const std::string usage = Tool({"--help"}).out;
    // rfind from position 0 can only match at the start, so this checks a prefix. The whole texts
    // read here then become the expected outputs of the cases below.
    EXPECT_EQ(usage.rfind("usage: tessaly-pac COMMAND", 0), 0u) << usage;
    const std::string info = Tool({"info", "--help"}).out;
    EXPECT_EQ(info.rfind("usage: tessaly-pac info PKG.pac [--json] [--encoding E]\n\n", 0), 0u)
        << info;
    EXPECT_NE(info.find("\n  -h, --help        show this help and exit\n"), std::string::npos)
        << info;
    const std::string version = "tessaly-pac " + std::string(TessalyVersion) + "\n";
    // "--he" must be taken as an abbreviation of --help. -h before an unknown command still prints
    // the help. --help after a missing package and an unknown option wins over both.
    const struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"-h"}, usage},
        {{"help"}, usage},
        {{"--he"}, usage},
        {{"-h", "frob"}, usage},
        {{"-V"}, version},
        {{"--version"}, version},
        {{"info", "-h"}, info},
        {{"help", "info"}, info},
        {{"info", "missing.pac", "--help", "--x"}, info},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.words);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(c.words);
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.words);
        EXPECT_EQ(run.err, "");
    }
    // After "--", "--help" is a word like any other: a command's name, a package's name.
    EXPECT_EQ(Tool({"--", "--help"}).err.rfind("tessaly-pac: unknown command '--help'\n", 0), 0u);
    // After "--", --help is taken as a package name, so the tool reports a failure for that file
    // instead of printing the help.
    EXPECT_EQ(Tool({"info", "--", "--help"}).err.rfind("tessaly-pac: --help: ", 0), 0u);
}

// Each command's help names its operands and every option, in lines that fit 80 columns;
// the program's help lists every command.
TEST(CommandLine, EveryCommandHasItsHelp) {
    const std::string usage = Tool({"--help"}).out;
    // Walks both command tables, so a command added to either must appear in the program's usage
    // and have its own help.
    for (const auto* commands : {&cli::PackageCommands(), &cli::RenderCommands()}) {
        for (const cli::Command& command : *commands) {
            EXPECT_NE(usage.find("\n  tessaly-pac " + std::string(command.name) + " "),
                      std::string::npos)
                << command.name;
            const ToolRun help = Tool({command.name, "--help"});
            EXPECT_EQ(help.status, 0) << command.name;
            // The synopsis is the help up to its first blank line. Every operand, and every option
            // inside an opening bracket, must appear there.
            const std::string synopsis = help.out.substr(0, help.out.find("\n\n"));
            for (const char* operand : command.operands) {
                EXPECT_NE(synopsis.find(operand), std::string::npos) << synopsis << " " << operand;
            }
            for (const cli::Option& option : command.options) {
                // In the option list, which is indented six columns, an option is shown as its
                // long name, followed by "=" and its value name when it takes one.
                const std::string shown =
                    cli::LongName(option) + (option.value ? std::string("=") + option.value : "");
                EXPECT_NE(synopsis.find("[" + cli::LongName(option)), std::string::npos)
                    << synopsis << " " << shown;
                EXPECT_NE(help.out.find("\n      " + shown + " "), std::string::npos)
                    << command.name << " " << shown;
            }
            for (const std::string& text : {usage, help.out}) {
                // Each line is measured up to its newline, so a last line without a newline is not
                // checked. Lengths are counted in bytes.
                for (std::size_t start = 0, end;
                     (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
                    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
                }
            }
        }
    }
}

// Options take their values either way, abbreviated, before or after the operands, and
// also where POSIXLY_CORRECT asks for options first; "--" makes a name of anything.
TEST(CommandLine, OptionsAsGnuToolsTakeThem) {
    test::ScratchFolder folder;
    ASSERT_EQ(
        Tool({"new", folder.File("a.pac"), "--name", "Caf\xC3\xA9", "--encoding", "utf-8"}).status,
        0);
    // The bytes of this first run are the reference that every other spelling must reproduce.
    const Bytes expected = ReadWholeFile(folder.File("a.pac"));
    const std::vector<std::vector<std::string>> ways = {
        {"new", "--name=Caf\xC3\xA9", "--encoding=utf-8", folder.File("b.pac")},
        {"new", "--na", "Caf\xC3\xA9", folder.File("b.pac"), "--enc=utf-8"},
        {"new", "--encoding", "utf-8", "--name", "Caf\xC3\xA9", "--", folder.File("b.pac")},
    };
    // The second pass repeats every spelling with POSIXLY_CORRECT set. The variable is cleared
    // after each pass, so later runs and tests see it unset.
    for (const bool posix : {false, true}) {
        if (posix) {
            ::setenv("POSIXLY_CORRECT", "1", 1);
        }
        for (const std::vector<std::string>& words : ways) {
            // b.pac is removed first, so a run that writes nothing cannot pass on a file left by
            // an earlier spelling.
            std::filesystem::remove(folder.File("b.pac"));
            EXPECT_EQ(Tool(words).status, 0) << testing::PrintToString(words);
            EXPECT_EQ(ReadWholeFile(folder.File("b.pac")), expected)
                << testing::PrintToString(words);
        }
        ::unsetenv("POSIXLY_CORRECT");
    }
    const std::string dashed = folder.File("-n.pac");
    // "-x" is taken as the value of --name, and "--" lets a file name that starts with a dash be
    // an operand.
    EXPECT_EQ(Tool({"new", "--name", "-x", "--", dashed}).status, 0);
    const ToolRun info = Tool({"info", "--json", "--", dashed});
    // The JSON must begin with the name "-x", which shows it was taken as the option's value.
    EXPECT_EQ(info.out.rfind("{\"name\": \"-x\"", 0), 0u) << info.err;
}

// ParseArguments is given the words and a table with one option that takes a value and one flag.
// It sorts the words into positional operands, option values and flags.
TEST(CommandLine, ParsedWordsAndLastValueWins) {
    const cli::Arguments arguments = cli::ParseArguments(
        {"a", "--door=half", "b", "--door", "open", "--night", "--", "--c", "-h"},
        {{"door", "D", ""}, {"night", nullptr, ""}});
    // Operands keep their order around the options, and after "--" even "--c" and "-h" are
    // operands.
    EXPECT_EQ(arguments.positional, (std::vector<std::string>{"a", "b", "--c", "-h"}));
    // --door is given twice, first as --door=half and then as a separate word; the later value,
    // open, wins.
    EXPECT_EQ(arguments.Value("--door"), "open");
    EXPECT_EQ(arguments.flags, (std::set<std::string>{"--night"}));
}

} // namespace
} // namespace tessaly
