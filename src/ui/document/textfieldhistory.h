#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <string>

namespace tessaly {

class RoomDocument;
class RoomTextField;

// The keys of Undo and Redo in the Edit menu.
QList<QKeySequence> UndoKeys();
QList<QKeySequence> RedoKeys();

// Makes each change of a text field's text a step of the document's one history: the
// field's own undo is off, its changes are pushed as TextEdit steps (the text as the
// field's bytes), and the undo and redo keys go past the field to the window.
class TextFieldHistory : public QObject {
  public:
    // stepName gives the name of a new step in the language of that moment.
    TextFieldHistory(RoomTextField& field, int id, RoomDocument& document,
                     std::function<QString()> stepName);

    int Id() const { return id_; }
    // Sets the field's text without making a step.
    void Apply(const std::string& text);
    // The field's text as bytes.
    std::string Text() const;
    // Takes the field's text as it is now as the start of the next step.
    void TakeCurrent();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TextChanged();

    RoomTextField& field_;
    int id_;
    RoomDocument& document_;
    std::function<QString()> stepName_;
    std::string known_;
    bool applying_ = false;
};

} // namespace tessaly
