/*
 * Builds a language set's message texts. AddedLineText chooses between the set's text and the
 * built-in fallback. FillLine and FillLines put values in place of "%s". ReasonText maps a few
 * errno codes, and NotARegularFile, to the added reason lines, and any other code to
 * SystemReasonText. WithReasonText joins a text and its reason through the WithReason line.
 */
#include "core/i18n/languagelines.h"

#include "core/base/platformerror.h"

#include <cerrno>

namespace tessaly {

std::string AddedLineText(const TextList& list, const AddedLine& line) {
    // A negative or out-of-range index falls back, and so does a present but empty line.
    const bool present = line.index >= 0 && static_cast<std::size_t>(line.index) < list.Count();
    if (present && !list.Lines()[static_cast<std::size_t>(line.index)].empty()) {
        return list.Lines()[static_cast<std::size_t>(line.index)];
    }
    return std::string(line.fallback);
}

std::string FillLine(std::string line, const std::string& value) {
    // Only the first "%s" is replaced; with none, the line is returned unchanged.
    const std::size_t at = line.find("%s");
    return at == std::string::npos ? line : line.replace(at, 2, value);
}

// For example, "%s: %s" with {"Cannot open", "no such file"} gives "Cannot open: no such file".
// Values beyond the last "%s" are dropped, and a "%s" with no value left stays in the text.
std::string FillLines(const std::string& line, std::initializer_list<std::string> values) {
    std::string filled;
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = line.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        filled.append(line, from, at - from).append(value);
        from = at + 2;
    }
    return filled.append(line, from);
}

namespace {

// Codes that share a meaning share a line: EACCES and EPERM, and ENOSPC and EDQUOT. Any other code
// gives nullptr.
const AddedLine* ReasonLine(int reason) {
    switch (reason) {
    case ENOENT:
        return &MessageLine::ReasonNoSuchFile;
    case EISDIR:
        return &MessageLine::ReasonIsAFolder;
    case EACCES:
    case EPERM:
        return &MessageLine::ReasonNoPermission;
    case EROFS:
        return &MessageLine::ReasonReadOnly;
    case ENOSPC:
    case EDQUOT:
        return &MessageLine::ReasonNoSpace;
    case ENAMETOOLONG:
        return &MessageLine::ReasonNameTooLong;
    case NotARegularFile:
        return &MessageLine::ReasonNotARegularFile;
    default:
        return nullptr;
    }
}

} // namespace

std::string ReasonText(const TextList& list, int reason) {
    const AddedLine* line = ReasonLine(reason);
    return line ? AddedLineText(list, *line) : SystemReasonText(reason);
}

std::string WithReasonText(const TextList& list, const std::string& text, int reason) {
    // With a reason of 0 the WithReason line is never looked up.
    if (reason == 0) {
        return text;
    }
    return FillLines(AddedLineText(list, MessageLine::WithReason),
                     {text, ReasonText(list, reason)});
}

} // namespace tessaly
