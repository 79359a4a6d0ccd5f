#include "ui/shell/roomtextfield.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

namespace tessaly {
namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Text as the document holds it (blocks parted by U+2029) in its stored form: UTF-8,
// every line break CR LF.
std::string StoredForm(QString text) {
    return text.replace(QChar::ParagraphSeparator, LineBreak).toStdString();
}

// Keys that change the text when the field takes them.
bool IsEditingKey(QKeyEvent* event) {
    if (!event->text().isEmpty() && event->text().front().isPrint()) {
        return true;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        return true;
    }
    for (QKeySequence::StandardKey key :
         {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event->matches(key)) {
            return true;
        }
    }
    return false;
}

} // namespace

RoomTextField::RoomTextField(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Connected first, so that whoever listens to textChanged later finds RoomText() new.
    connect(this, &QPlainTextEdit::textChanged, this, &RoomTextField::ShownTextChanged);
}

std::string RoomTextField::RoomText() const {
    return bytes_;
}

void RoomTextField::SetRoomText(const std::string& text) {
    given_ = bytes_ = text;
    Show();
}

void RoomTextField::SetTextEncoding(TextEncoding encoding) {
    encoding_ = encoding;
    given_ = bytes_;
    Show();
}

void RoomTextField::Show() {
    showing_ = true;
    const DecodedText decoded = DecodeText(bytes_, encoding_);
    undecodable_ = decoded.undecodable;
    setPlainText(QString::fromStdString(decoded.utf8));
    shown_ = document()->toRawText();
    showing_ = false;
}

// The shown text back as it was shown gives back the bytes held; any other text is
// encoded afresh.
void RoomTextField::ShownTextChanged() {
    if (showing_) {
        return;
    }
    const QString now = document()->toRawText();
    bytes_ = now == shown_ ? given_ : EncodeText(StoredForm(now), encoding_);
}

bool RoomTextField::MayEdit() {
    if (!undecodable_) {
        return true;
    }
    if (questions_.mayReplaceUndecodable && !questions_.mayReplaceUndecodable()) {
        return false;
    }
    undecodable_ = false;
    const QString mark(QChar::ReplacementCharacter);
    if (!CanEncode(mark.toStdString(), encoding_)) {
        // Not a step of the field's own undo, whose history is empty while marks are shown.
        const bool undo = isUndoRedoEnabled();
        setUndoRedoEnabled(false);
        showing_ = true;
        for (QTextCursor found = document()->find(mark); !found.isNull();
             found = document()->find(mark, found)) {
            found.insertText(QStringLiteral("?"));
        }
        showing_ = false;
        setUndoRedoEnabled(undo);
    }
    // From here on the text shown is the text held.
    shown_ = document()->toRawText();
    given_ = EncodeText(StoredForm(shown_), encoding_);
    emit textChanged(); // so the bytes held become these, for every listener
    return true;
}

QString RoomTextField::FittingPart(const QString& insertion) {
    const std::size_t kept = EncodeText(StoredForm(document()->toRawText()), encoding_).size() -
                             EncodeText(StoredForm(textCursor().selectedText()), encoding_).size();
    const std::string utf8 = insertion.toStdString();
    const TextFit fit = FitText(utf8, encoding_, kept < MaxBytes ? MaxBytes - kept : 0);
    if (!fit.refused.empty()) {
        if (questions_.refused) {
            questions_.refused(QString::fromStdString(fit.refused));
        }
        return {};
    }
    return QString::fromStdString(utf8.substr(0, fit.length));
}

void RoomTextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (IsEditingKey(event) && !MayEdit()) {
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint() && FittingPart(typed) != typed) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RoomTextField::insertFromMimeData(const QMimeData* source) {
    if (!MayEdit()) {
        return;
    }
    QString text = source->text();
    text.replace(LineBreak, QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    insertPlainText(FittingPart(text));
}

void RoomTextField::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        event->setCommitString(MayEdit() ? FittingPart(event->commitString()) : QString());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// The standard menu, with Cut and Delete asking as the keys do.
void RoomTextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
        const bool cut = action->objectName() == QLatin1String("edit-cut");
        if (cut || action->objectName() == QLatin1String("edit-delete")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, cut] {
                if (MayEdit()) {
                    cut ? this->cut() : textCursor().removeSelectedText();
                }
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace tessaly
