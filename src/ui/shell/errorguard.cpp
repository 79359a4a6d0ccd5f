/*
 * Keeps the application title and the message list for the whole process, and turns any exception
 * into the text of the standard error box. ErrorText chooses the wording by the error's type: a
 * platform error by its kind through the message lines with its reason added, a failed allocation
 * through the NoMemory line or its built-in text, anything else its own what(). RunGuarded joins
 * these to Desktop::ShowError. Only the pointer to the message list is kept, so the list must stay
 * alive while it is set.
 */
#include "ui/shell/errorguard.h"

#include "core/base/platformerror.h"
#include "core/i18n/languagelines.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"

#include <new>

namespace tessaly {
namespace {

QString& Title() {
    // Function-local statics are made at first use, so the setters work whenever they are called.
    static QString title;
    return title;
}

const TextList*& Messages() {
    static const TextList* messages = nullptr;
    return messages;
}

// The message lines, or before there are any an empty list: the built-in texts.
const TextList& MessagesOrNone() {
    static const TextList none;
    return Messages() ? *Messages() : none;
}

// The message line of a platform text, or the fixed text itself without a message list.
std::string Worded(const AddedLine& line, const std::string& subject, const std::string& fixed) {
    // Without a message list the platform's fixed English text, error.what(), is used as it
    // stands.
    return Messages() ? FillLine(AddedLineText(*Messages(), line), subject) : fixed;
}

std::string WordedText(const PlatformError& error) {
    switch (error.TextKind()) {
    case PlatformError::Kind::CannotOpen:
        return Worded(MessageLine::PlatformCannotOpen, error.Subject(), error.what());
    case PlatformError::Kind::CannotCreate:
        return Worded(MessageLine::PlatformCannotCreate, error.Subject(), error.what());
    case PlatformError::Kind::ListIndex:
        return Worded(MessageLine::PlatformListIndex, error.Subject(), error.what());
    case PlatformError::Kind::Jpeg:
        return Worded(MessageLine::PlatformJpegError, error.Subject(), error.what());
    case PlatformError::Kind::Other:
        // Other has no message line and falls through to its own text.
        break;
    }
    return error.what();
}

std::string PlatformText(const PlatformError& error) {
    return WithReasonText(MessagesOrNone(), WordedText(error), error.Reason());
}

} // namespace

QString ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(const QString& title) {
    Title() = title;
}

void SetErrorMessageTexts(const TextList* messages) {
    Messages() = messages;
}

QString ErrorText(const std::exception& error) {
    if (const auto* platform = dynamic_cast<const PlatformError*>(&error)) {
        return Wide(PlatformText(*platform));
    }
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        // Before any message lines are set, the line's built-in text is used.
        const std::string fixed(MessageLine::NoMemory.fallback);
        return Wide(Messages() ? AddedLineText(*Messages(), MessageLine::NoMemory) : fixed);
    }
    return Wide(error.what());
}

std::string ReasonedText(const std::string& text, int reason) {
    return Narrow(ErrorBoxText(Wide(WithReasonText(MessagesOrNone(), text, reason))));
}

std::string FileReasonText(const std::string& text, const std::string& path, int reason) {
    return reason == 0 ? text : text + "\n" + ReasonedText(path, reason);
}

QString ErrorBoxText(const QString& text) {
    // "Disk full" gets a full stop; "Disk full." and "Failed!" keep their ending, since '!' sorts
    // before '.'; digits and letters sort after it.
    const bool endsLow = !text.isEmpty() && text.back() <= QLatin1Char('.');
    return text.isEmpty() || endsLow ? text : text + QLatin1Char('.');
}

bool RunGuarded(Desktop& desktop, QWidget* parent, const std::function<void()>& command) {
    // The text is built in the handler and the box is shown after it, so the modal box runs
    // outside the catch.
    QString text;
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        text = ErrorText(error);
    }
    desktop.ShowError(parent, ApplicationTitle(), ErrorBoxText(text));
    return false;
}

} // namespace tessaly
