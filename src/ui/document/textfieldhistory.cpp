/*
 * Routes a text field's edits into the document's one undo history: each change the user makes
 * becomes a TextEdit step holding the text before and after, while Apply writes text back without
 * making a step. known_ holds the text the last step ended with; TextChanged compares against it,
 * and Apply and TakeCurrent reset it. The event filter keeps the field from claiming the undo and
 * redo keys, so they reach the window's commands.
 */
#include "ui/document/textfieldhistory.h"

#include "ui/document/roomcommands.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/roomtextfield.h"

#include <QKeyEvent>

namespace tessaly {

QList<QKeySequence> UndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> RedoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

// Parented to the document, not the field; known_ starts as the field's text so that the first
// step has the right text before.
TextFieldHistory::TextFieldHistory(RoomTextField& field, int id, RoomDocument& document,
                                   std::function<QString()> stepName)
    : QObject(&document), field_(field), id_(id), document_(document),
      stepName_(std::move(stepName)), known_(field.RoomText()) {
    field_.setUndoRedoEnabled(false);
    field_.installEventFilter(this);
    connect(&field_, &RoomTextField::textChanged, this, &TextFieldHistory::TextChanged);
}

void TextFieldHistory::Apply(const std::string& text) {
    applying_ = true;
    field_.SetRoomText(text);
    applying_ = false;
    known_ = field_.RoomText();
}

std::string TextFieldHistory::Text() const {
    return field_.RoomText();
}

void TextFieldHistory::TakeCurrent() {
    known_ = field_.RoomText();
}

void TextFieldHistory::TextChanged() {
    // Set while Apply writes, so that an undo or redo does not push a new step of its own.
    if (applying_) {
        return;
    }
    std::string now = field_.RoomText();
    if (now == known_) {
        return;
    }
    std::string before = std::exchange(known_, now);
    document_.Push(
        std::make_unique<TextEdit>(*this, std::move(before), std::move(now), stepName_()));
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
