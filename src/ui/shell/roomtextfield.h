#pragma once

#include "core/i18n/textencoding.h"

#include <QPlainTextEdit>
#include <functional>
#include <string>

namespace tessaly {

// One of the room's three text fields: multi-line with a vertical scroll bar; Tab moves
// on, and Enter goes to the window instead of breaking the line.
//
// The text is held as the bytes it was given until the author changes what is shown, so
// an unedited text keeps every byte (any code page, lone CR or LF, any length). It is
// shown decoded with the field's text encoding; an edited text is the shown text encoded
// again, line breaks as CR LF. The author cannot make the text longer than a package field
// holds (127 encoded bytes) nor type or paste a character the encoding cannot hold. Before
// the first edit of a text holding bytes the encoding cannot decode or NUL bytes (shown
// as U+FFFD) the field asks whether they may be replaced. When textChanged reaches a
// listener, RoomText() already holds the new bytes; showing the same bytes in another
// encoding changes none.
class RoomTextField : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr std::size_t MaxBytes = 127;

    // What the field asks and tells through its window: whether undecodable bytes may be
    // replaced (true: go on editing), and why a character was refused (it is given).
    struct Questions {
        std::function<bool()> mayReplaceUndecodable;
        std::function<void(const QString& character)> refused;
    };

    explicit RoomTextField(QWidget* parent);

    // The text's bytes: as given while unedited, else the shown text encoded.
    std::string RoomText() const;
    // Holds and shows the bytes, whatever they are.
    void SetRoomText(const std::string& text);

    // Shows the same bytes decoded with another encoding; the bytes stay as they are.
    void SetTextEncoding(TextEncoding encoding);
    TextEncoding Encoding() const { return encoding_; }

    void SetQuestions(Questions questions) { questions_ = std::move(questions); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Show();
    void ShownTextChanged();
    // True when the author may edit now: asks first while undecodable bytes are held, and
    // on Yes replaces their marks.
    bool MayEdit();
    // The longest start of the insertion (line breaks as "\n") that can replace the
    // selection within the limit; empty, after saying why, when it holds a character the
    // encoding cannot hold.
    QString FittingPart(const QString& insertion);

    std::string given_; // the bytes given, or those of the text shown once marks went
    std::string bytes_; // the bytes held now
    TextEncoding encoding_ = TextEncoding::Utf8;
    QString shown_;            // the text as shown for bytes_
    bool undecodable_ = false; // bytes_ holds bytes the encoding cannot decode
    bool showing_ = false;     // the program, not the author, is changing the text
    Questions questions_;
};

} // namespace tessaly
