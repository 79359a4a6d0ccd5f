/*
 * Entry point of the tool. It parses the program's own options, finds the named command among the
 * package, render and convert tables plus help, parses that command's options, checks its operand
 * count and runs it. Help for the tool and for each command is built from the same Command
 * entries, so usage lines always list the options a command declares. Errors end in RunTool. Usage
 * errors are printed with a pointer to --help, failures with their file, and running out of memory
 * plainly, each returning FailureStatus.
 */
#include "cli/clitool.h"
#include "tessaly/version.h"

#include <algorithm>
#include <new>

namespace tessaly::cli {
namespace {

const char* const Program = "tessaly-pac";

// Declared ahead because HelpCommand refers to it, while RunHelp itself looks commands up through
// AllCommands.
int RunHelp(const Arguments& arguments, Output& out, Output& err);

// COMMAND is optional, so a bare help prints the tool's usage.
const Command HelpCommand{
    "help", {"COMMAND"}, 1, {}, "Shows the help of tessaly-pac, or of COMMAND.", RunHelp};

// The order here is both the order of the usage listing and the order of the name lookup, with
// help last. The pointers point into the tables the three functions return by reference.
std::vector<const Command*> AllCommands() {
    std::vector<const Command*> all;
    for (const auto* commands : {&PackageCommands(), &RenderCommands(), &ConvertCommands()}) {
        for (const Command& command : *commands) {
            all.push_back(&command);
        }
    }
    all.push_back(&HelpCommand);
    return all;
}

// Names must match exactly, so an abbreviated command name is an unknown command and a UsageError.
const Command& CommandNamed(const std::string& name) {
    for (const Command* command : AllCommands()) {
        if (name == command->name) {
            return *command;
        }
    }
    throw UsageError("unknown command '" + name + "'");
}

// The command line of a command after its lead ("usage: tessaly-pac info"): its
// operands and options ("PKG.pac [--json] [--encoding E]"), broken into lines of at
// most 80 characters, each option whole, continued under the first operand.
std::string UsageOf(const std::string& lead, const Command& command) {
    std::vector<std::string> items;
    // Only the trailing operands are optional and shown in brackets. For thumbnail, 3 - 1 = 2 are
    // required, giving PKG.pac OUT.png [SIZE].
    const std::size_t required = command.operands.size() - command.optional;
    for (std::size_t i = 0; i < command.operands.size(); ++i) {
        items.push_back(i < required ? std::string(command.operands[i])
                                     : std::string("[") + command.operands[i] + "]");
    }
    for (const Option& option : command.options) {
        items.push_back("[" + LongName(option) +
                        (option.value ? std::string(" ") + option.value : "") + "]");
    }
    std::string usage = lead + command.name;
    // Continuation lines start one column past the lead and the command name, so they line up
    // under the first operand.
    const std::size_t indent = usage.size() + 1;
    std::size_t column = usage.size();
    for (const std::string& item : items) {
        // A space plus the item must end by column 80. From column 73, a 6-character item fits,
        // since 73 + 1 + 6 = 80. From column 74 it goes to a new line and column becomes indent +
        // 6. An item wider than a whole line is still placed whole.
        const bool fits = column + 1 + item.size() <= 80;
        usage += fits ? " " : "\n" + std::string(indent, ' ');
        column = (fits ? column + 1 : indent) + item.size();
        usage += item;
    }
    return usage;
}

void PrintUsage(Output& out) {
    out << "usage: tessaly-pac COMMAND ...\n\n"
           "Works on Tessaly room packages (.pac) in batch. Inputs are read whole before\n"
           "anything is written; a command's outputs appear all together or not at all,\n"
           "also when it is interrupted (thumbnail writes into OUT.png in place, from the\n"
           "finished picture). \"--\" ends the options.\n\n";
    for (const Command* command : AllCommands()) {
        out << UsageOf("  tessaly-pac ", *command) << "\n";
    }
    out << "  tessaly-pac --help | --version\n\n"
           "A package's texts are bytes in the code page of the system it was made on.\n"
           "info shows them decoded as the editor does: as UTF-8 when they are UTF-8, else\n"
           "in --encoding (shift_jis, windows-1252 or utf-8; shift_jis when not given);\n"
           "undecodable and NUL bytes show as U+FFFD, and --json adds the bytes in\n"
           "hexadecimal. Texts given to new and pack are UTF-8 and written in --encoding,\n"
           "which a text beyond ASCII needs. unpack and pack keep every byte of name.txt,\n"
           "comment.txt and copyright.txt, NUL bytes included.\n\n"
           "Options are taken as \"--opt value\" or \"--opt=value\", in any order with the\n"
           "operands. \"tessaly-pac COMMAND --help\" shows a command's help; -h is --help,\n"
           "-V --version. See tessaly-pac(1).\n\n"
           "Exit status: 0 done, 1 problems found (check), 2 bad input.\n";
}

void PrintCommandHelp(Output& out, const Command& command) {
    out << UsageOf("usage: tessaly-pac ", command) << "\n\n" << command.about << "\n\nOptions:\n";
    std::vector<Option> options = command.options;
    // --help is listed for every command, since ParseArguments accepts it for all of them.
    options.push_back(HelpOption);
    std::vector<std::string> names;
    std::size_t width = 0;
    for (const Option& option : options) {
        // Options with a short letter get "-h, " in front, and the others get four spaces so the
        // long names line up. width is the widest name, and each description starts two spaces
        // past it.
        names.push_back((option.letter ? std::string("-") + option.letter + ", " : "    ") +
                        LongName(option) + (option.value ? std::string("=") + option.value : ""));
        width = std::max(width, names.back().size());
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        out << "  " << names[i] << std::string(width + 2 - names[i].size(), ' ') << options[i].about
            << "\n";
    }
}

int RunHelp(const Arguments& arguments, Output& out, Output&) {
    if (arguments.positional.empty()) {
        PrintUsage(out);
    } else {
        PrintCommandHelp(out, CommandNamed(arguments.positional[0]));
    }
    return 0;
}

// "missing operand DIR", "missing operands PKG.pac and DIR", "extra operand 'x'".
void CheckOperands(const Command& command, const std::vector<std::string>& given) {
    const std::size_t most = command.operands.size();
    const std::size_t least = most - command.optional;
    if (given.size() > most) {
        // Only the first extra operand is named in the message.
        throw UsageError("extra operand '" + given[most] + "'");
    }
    if (given.size() < least) {
        // Thumbnail with no operands has least = 2, and 0 + 1 < 2, so the message is "missing
        // operands PKG.pac and OUT.png". Three or more missing operands are all joined with " and
        // ".
        std::string missing = given.size() + 1 < least ? "missing operands " : "missing operand ";
        for (std::size_t i = given.size(); i < least; ++i) {
            missing += std::string(i > given.size() ? " and " : "") + command.operands[i];
        }
        throw UsageError(missing);
    }
}

// Runs the command the words name; program is what the messages start with.
int RunCommand(const std::vector<std::string>& words, Output& out, Output& err,
               std::string& program) {
    // Only words before the command are program options; everything from the command on is left in
    // positional for the command's own parse.
    const Arguments given = ParseProgramOptions(words);
    if (given.Flag("--help")) {
        PrintUsage(out);
        return 0;
    }
    if (given.Flag("--version")) {
        out << Program << " " << TessalyVersion << "\n";
        return 0;
    }
    if (given.positional.empty()) {
        throw UsageError("missing command");
    }
    const Command& command = CommandNamed(given.positional[0]);
    // program is RunTool's string, held by reference. From here on, a usage error names the
    // command too, as in "tessaly-pac info: ...".
    program += std::string(" ") + command.name;
    const Arguments arguments =
        ParseArguments({given.positional.begin() + 1, given.positional.end()}, command.options);
    // --help is handled before the operand check, so "info --help" works without PKG.pac.
    if (arguments.Flag("--help")) {
        PrintCommandHelp(out, command);
        return 0;
    }
    // After this check each run function can index positional up to its required operand count
    // without testing the size.
    CheckOperands(command, arguments.positional);
    return command.run(arguments, out, err);
}

} // namespace

int RunTool(const std::vector<std::string>& words, Output& out, Output& err) {
    std::string program = Program;
    try {
        return RunCommand(words, out, err, program);
    } catch (const UsageError& error) {
        // Usage errors use program, which may now include the command name. Failures and out of
        // memory use the bare Program name.
        err << program << ": " << error.what() << "\nTry '" << program
            << " --help' for more information.\n";
    } catch (const Failure& failure) {
        err << Program << ": " << failure.File() << ": " << failure.what() << "\n";
    } catch (const std::bad_alloc&) {
        err << Program << ": out of memory\n";
    }
    // Reached only after one of the three caught errors; any other exception propagates to the
    // caller.
    return FailureStatus;
}

} // namespace tessaly::cli
