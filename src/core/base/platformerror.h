#pragma once

#include <stdexcept>
#include <string>

namespace tessaly {

// An error raised by the platform's file, bitmap and list services. It carries the
// exact text that the standard error box shows. Left alone it reaches the one guard
// around every command (RunGuarded), which shows that box. Code catches it only where it
// foresees the failure and handles it otherwise (a message line of its own, a fallback,
// a finding of a check), or to keep a file before passing the error on. The platform's
// own texts (a file that cannot be opened or created, a list line that is not there, a
// JPEG library error) also keep their kind and subject, so that the editor can word
// them in the user's language. A file's error also carries the reason: the errno value
// of the call that failed, taken where it failed (0 when there is none). The text
// (what()) stays the platform's fixed text; the reason is told after it.
class PlatformError : public std::runtime_error {
  public:
    enum class Kind { Other, CannotOpen, CannotCreate, ListIndex, Jpeg };

    explicit PlatformError(const std::string& text) : std::runtime_error(text) {}
    // The platform's fixed text of that kind, with the subject (a path or a number).
    PlatformError(Kind kind, const std::string& subject, int reason = 0);

    Kind TextKind() const { return kind_; }
    const std::string& Subject() const { return subject_; }
    int Reason() const { return reason_; }

  private:
    Kind kind_ = Kind::Other;
    std::string subject_;
    int reason_ = 0;
};

// The reason of a file that opens but is neither a regular file nor a folder (a FIFO, a
// device, a socket), which the readers refuse: no errno value says that.
inline constexpr int NotARegularFile = -1;

// The reason of a path that names something other than a regular file: a folder
// (EISDIR) or NotARegularFile.
int NotAFileReason(unsigned mode);

// A file that cannot be opened for reading: the commands that foresee it report it
// with a message line of their own instead of the error box.
class FileOpenError : public PlatformError {
  public:
    explicit FileOpenError(const std::string& path, int reason = 0)
        : PlatformError(Kind::CannotOpen, path, reason) {}
};

// A file or folder that cannot be created or written: raised with the cannot-create text,
// so that callers that report it in their own words can tell it from other errors.
class FileCreateError : public PlatformError {
  public:
    explicit FileCreateError(const std::string& path, int reason = 0)
        : PlatformError(Kind::CannotCreate, path, reason) {}
};

// A reason in the C library's words, whatever the program's locale ("No such file or
// directory"); "" for 0.
std::string SystemReasonText(int reason);

// The platform's fixed texts, with the place holder filled in.
std::string CannotOpenFileText(const std::string& path);   // a file that cannot be opened
std::string CannotCreateFileText(const std::string& path); // a file that cannot be created
std::string ListIndexText(long index);                     // a list line that is not there
std::string JpegErrorText(int code);                       // the JPEG library's error code
std::string TooLargeFileText(const std::string& path);     // a file past a reader's limit

} // namespace tessaly
