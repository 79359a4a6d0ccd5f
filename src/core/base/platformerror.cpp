/*
 * Builds the fixed user-facing texts for each PlatformError kind and turns errno values into text.
 * The constructor and the standalone text helpers all go through FixedText(), so what() matches
 * the text a caller builds itself. Reason texts always use the C locale, whatever the program's
 * locale.
 */
#include "core/base/platformerror.h"

#include <cerrno>
#include <cstring>
#include <locale.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

// Kind::Other falls through and returns the subject unchanged, so the subject is the whole
// message.
std::string FixedText(PlatformError::Kind kind, const std::string& subject) {
    switch (kind) {
    case PlatformError::Kind::CannotOpen:
        return "ファイル " + subject + " は開けません";
    case PlatformError::Kind::CannotCreate:
        return "ファイル " + subject + " を作成できません";
    case PlatformError::Kind::ListIndex:
        return "リストのインデックスが範囲を超えています (" + subject + ")";
    case PlatformError::Kind::Jpeg:
        return "JPEG エラー #" + subject;
    case PlatformError::Kind::Other:
        break;
    }
    return subject;
}

} // namespace

PlatformError::PlatformError(Kind kind, const std::string& subject, int reason)
    : std::runtime_error(FixedText(kind, subject)), kind_(kind), subject_(subject),
      reason_(reason) {}

int NotAFileReason(unsigned mode) {
    // Example: a directory gives EISDIR, while a FIFO or socket gives NotARegularFile.
    return S_ISDIR(mode) ? EISDIR : NotARegularFile;
}

std::string SystemReasonText(int reason) {
    if (reason == 0) {
        return {};
    }
    if (reason == NotARegularFile) {
        return "Not a regular file";
    }
    // The C locale is created once, on first use, and kept. If that fails, the text is plain, e.g.
    // reason 5 gives "Error 5".
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return c ? ::strerror_l(reason, c) : "Error " + std::to_string(reason);
}

std::string CannotOpenFileText(const std::string& path) {
    return FixedText(PlatformError::Kind::CannotOpen, path);
}

std::string CannotCreateFileText(const std::string& path) {
    return FixedText(PlatformError::Kind::CannotCreate, path);
}

std::string ListIndexText(long index) {
    return FixedText(PlatformError::Kind::ListIndex, std::to_string(index));
}

std::string JpegErrorText(int code) {
    return FixedText(PlatformError::Kind::Jpeg, std::to_string(code));
}

std::string TooLargeFileText(const std::string& path) {
    // Has no Kind, so it bypasses FixedText() and does not keep a subject.
    return "The file " + path + " is too large";
}

} // namespace tessaly
