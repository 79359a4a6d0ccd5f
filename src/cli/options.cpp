#include "cli/options.h"

#include <getopt.h>

namespace tessaly::cli {
namespace {

// getopt_long's value for a long option: its index past every character.
constexpr int FirstLongOption = 256;

constexpr Option VersionOption{"version", nullptr, "show the version and exit", 'V'};

// The words as getopt_long takes them: a program name first, then the words, each a
// string of its own that it may point into.
class ArgumentVector {
  public:
    explicit ArgumentVector(const std::vector<std::string>& words) : words_(words) {
        words_.insert(words_.begin(), "tessaly-pac");
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        pointers_.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words_.size()); }
    char** Get() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// What getopt_long found wrong with an option, in the words it prints itself.
std::string WrongOption(int result, const std::string& word, const std::vector<Option>& options) {
    if (optopt >= FirstLongOption) {
        const std::string name =
            LongName(options[static_cast<std::size_t>(optopt - FirstLongOption)]);
        return "option '" + name +
               (result == ':' ? "' requires an argument" : "' doesn't allow an argument");
    }
    if (optopt != 0) {
        return std::string("invalid option -- '") + static_cast<char>(optopt) + "'";
    }
    const std::string given = word.substr(0, word.find('='));
    std::string possibilities;
    int count = 0;
    for (const Option& option : options) {
        if (LongName(option).starts_with(given)) {
            possibilities += " '" + LongName(option) + "'";
            ++count;
        }
    }
    return count > 1 ? "option '" + word + "' is ambiguous; possibilities:" + possibilities
                     : "unrecognized option '" + word + "'";
}

// getopt_long's table of the options, and its string of short ones after the order.
std::vector<struct option> LongOptionTable(const std::vector<Option>& options, char order,
                                           std::string& letters) {
    letters = {order, ':'};
    std::vector<struct option> table;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].letter) {
            letters += options[i].letter;
        }
        table.push_back({options[i].name, options[i].value ? required_argument : no_argument,
                         nullptr, FirstLongOption + static_cast<int>(i)});
    }
    table.push_back({});
    return table;
}

// The option getopt_long returned, by its long value or its letter; none for an error.
const Option* OptionOf(int result, const std::vector<Option>& options) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (result == FirstLongOption + static_cast<int>(i) ||
            (options[i].letter && result == options[i].letter)) {
            return &options[i];
        }
    }
    return nullptr;
}

// getopt_long over the words with the options given; order is "-" (operands returned
// in their place, whatever POSIXLY_CORRECT says) or "+" (stop at the first operand).
Arguments Parse(const std::vector<std::string>& words, const std::vector<Option>& options,
                char order) {
    std::string letters;
    const std::vector<struct option> table = LongOptionTable(options, order, letters);
    ArgumentVector argv(words);
    Arguments arguments;
    optind = 0; // glibc starts afresh: every run in one process parses its own words
    opterr = 0;
    for (int result; (result = getopt_long(argv.Count(), argv.Get(), letters.c_str(), table.data(),
                                           nullptr)) != -1;) {
        const Option* found = OptionOf(result, options);
        if (result == 1) {
            arguments.positional.emplace_back(optarg);
        } else if (!found) {
            throw UsageError(WrongOption(result, argv.Get()[optind - 1], options));
        } else if (found->value) {
            arguments.values[LongName(*found)] = optarg;
        } else {
            arguments.flags.insert(LongName(*found));
            if (found->letter) {
                return arguments; // help or the version: nothing else is done
            }
        }
    }
    arguments.positional.insert(arguments.positional.end(), argv.Get() + optind,
                                argv.Get() + argv.Count());
    return arguments;
}

} // namespace

std::string LongName(const Option& option) {
    return std::string("--") + option.name;
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
    const auto found = values.find(option);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

Arguments ParseArguments(const std::vector<std::string>& words,
                         const std::vector<Option>& options) {
    std::vector<Option> all = options;
    all.push_back(HelpOption);
    return Parse(words, all, '-');
}

Arguments ParseProgramOptions(const std::vector<std::string>& words) {
    return Parse(words, {HelpOption, VersionOption}, '+');
}

} // namespace tessaly::cli
