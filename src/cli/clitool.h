#pragma once

#include "cli/options.h"
#include "core/base/mappedfile.h"
#include "core/base/wholefile.h"
#include "core/package/roompackage.h"

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::cli {

// The exit status of a command that failed.
inline constexpr int FailureStatus = 2;

// Bad input: printed as "tessaly-pac: FILE: message", exit status FailureStatus.
class Failure : public std::runtime_error {
  public:
    Failure(std::string file, const std::string& message)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::string& File() const { return file_; }

  private:
    std::string file_;
};

// The folder of the running program, where its data files lie.
std::string ProgramDataDir();

// Runs an action on a file, turning the platform's errors into a Failure: a file that
// cannot be opened or written is named as the error names it, any other error is one
// of the given file.
void ForFile(const std::string& file, const std::function<void()>& action);
Bytes ReadInput(const std::string& file, std::size_t maxBytes = DefaultMaxFileBytes);
void WriteOutput(const std::string& file, const Bytes& bytes);
// An input's bytes mapped (see MappedFile), and their check once they are used: any
// fault is a Failure for the file.
MappedFile MapInput(const std::string& file);
void VerifyInput(const std::string& file, const MappedFile& input);

// Reads and decodes a whole package; any fault is a Failure for the file.
RoomPackage DecodePackageOf(const std::string& file, const Bytes& bytes);
RoomPackage ReadPackage(const std::string& file);

// What a command prints, gathered in memory and written out when it ends. Not an
// iostream: setting those up costs a short tessaly-pac run more than its own work.
class Output {
  public:
    Output& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    Output& operator<<(char c) {
        text_ += c;
        return *this;
    }
    template <std::integral Number>
    requires(!std::same_as<Number, char>) Output& operator<<(Number number) {
        text_ += std::to_string(number);
        return *this;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// A command: its operands and options, what it does, and the work, which gets the
// words parsed and the operands counted.
struct Command {
    const char* name;
    std::vector<const char*> operands; // their names in the usage, e.g. "PKG.pac"
    std::size_t optional;              // how many of the last operands may be left out
    std::vector<Option> options;
    const char* about; // what it does, for its help: lines of at most 80 characters
    int (*run)(const Arguments& arguments, Output& out, Output& err);
};

// The package commands: new, info, check, unpack, pack.
const std::vector<Command>& PackageCommands();
// The preview commands: render, render-all, thumbnail.
const std::vector<Command>& RenderCommands();

// The conversion of pictures for a slot: convert.
const std::vector<Command>& ConvertCommands();

// Runs tessaly-pac with the words after the program name; returns the exit status.
int RunTool(const std::vector<std::string>& words, Output& out, Output& err);

} // namespace tessaly::cli
