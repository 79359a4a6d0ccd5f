#pragma once

#include "ui/document/roomdocument.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <string>

namespace tessaly {

class RoomTextField;

// The keys of Undo and Redo in the Edit menu.
QList<QKeySequence> UndoKeys();
QList<QKeySequence> RedoKeys();

// Makes a text field a view of one of the room document's texts: the field shows the
// document's text in the document's encoding, and each change the author makes is handed
// to the document as a typing step. The field's own undo is off, and the undo and redo
// keys go past the field to the window.
class TextFieldHistory : public QObject {
  public:
    // stepName gives the name of a new step in the language of that moment.
    TextFieldHistory(RoomTextField& field, RoomText which, RoomDocument& document,
                     std::function<QString()> stepName);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show();
    void TextChanged();

    RoomTextField& field_;
    RoomText which_;
    RoomDocument& document_;
    std::function<QString()> stepName_;
    bool showing_ = false;
};

} // namespace tessaly
