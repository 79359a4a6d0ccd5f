#include "ui/shell/textfieldhistory.h"

#include "ui/shell/roomtextfield.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <new>

namespace tessaly {

QList<QKeySequence> UndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> RedoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

TextFieldHistory::TextFieldHistory(RoomTextField& field, RoomText which, RoomDocument& document,
                                   std::function<QString()> stepName)
    : QObject(&document), field_(field), which_(which), document_(document),
      stepName_(std::move(stepName)) {
    field_.setUndoRedoEnabled(false);
    field_.installEventFilter(this);
    connect(&field_, &RoomTextField::textChanged, this, &TextFieldHistory::TextChanged);
    connect(&document_, &RoomDocument::TextChanged, this, [this](RoomText changed) {
        if (changed == which_) {
            Show();
        }
    });
    connect(&document_, &RoomDocument::RoomReplaced, this, &TextFieldHistory::Show);
    Show();
}

// The field keeps the bytes it is given until the author edits them, so a text it
// already shows is not given again.
void TextFieldHistory::Show() {
    const QScopedValueRollback quiet(showing_, true);
    try {
        if (field_.Encoding() != document_.Encoding()) {
            field_.SetTextEncoding(document_.Encoding());
        }
        if (field_.RoomText() != document_.Text(which_)) {
            field_.SetRoomText(document_.Text(which_));
        }
    } catch (const std::bad_alloc&) {
        // The text stays the document's; the field catches up at the next change.
    }
}

void TextFieldHistory::TextChanged() {
    if (!showing_) {
        document_.ChangeText(which_, field_.RoomText(), stepName_(), true);
    }
}

// The field would take the undo and redo keys for its own (switched off) history.
bool TextFieldHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    return UndoKeys().contains(keys) || RedoKeys().contains(keys);
}

} // namespace tessaly
