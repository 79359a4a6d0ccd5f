#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaly::cli {

// An option of a command: "--name", or "--name VALUE" when it takes a value.
struct Option {
    const char* name;  // without the dashes
    const char* value; // what the value is called in the usage, nullptr for a flag
    const char* about; // one line for the command's help
    char letter = 0;   // a short form: only -h and -V, which show something and exit
};

// A command's words: the operands and the options given, each option under its long
// name with the dashes ("--door").
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // options that take a value; the last wins
    std::set<std::string> flags;               // options that stand alone

    std::optional<std::string> Value(const std::string& option) const;
    bool Flag(const std::string& option) const { return flags.contains(option); }
};

// A command line that is wrong as such (an unknown command or option, a missing or
// extra operand): printed as "PROGRAM: message" with a pointer to --help, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "--door" for the option "door".
std::string LongName(const Option& option);

// -h, --help: every command takes it.
inline constexpr Option HelpOption{"help", nullptr, "show this help and exit", 'h'};

// Parses a command's words as GNU tools do, through getopt_long: "--opt value" and
// "--opt=value", unambiguous abbreviations, options and operands in any order, "--"
// ends the options; -h/--help comes as the flag "--help" and ends the parse, as the
// help is all that is done then. Throws UsageError in getopt's own words, e.g.
// "unrecognized option '--x'", "option '--name' requires an argument".
Arguments ParseArguments(const std::vector<std::string>& words, const std::vector<Option>& options);

// The words before the command: -h/--help and -V/--version, as flags "--help" and
// "--version"; the operands are the command and its words. Throws UsageError.
Arguments ParseProgramOptions(const std::vector<std::string>& words);

} // namespace tessaly::cli
