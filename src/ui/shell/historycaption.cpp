/*
 * Keeps an undo or redo item in step with the document's QUndoStack. ShowHistoryStep fills the
 * caption with the next step's text and enables the item while such a step exists, and
 * FollowHistory reruns it on each text change.
 */
#include "ui/shell/historycaption.h"

#include "core/i18n/languagelines.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/captions.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {

void ShowHistoryStep(TMainForm& form, QAction& item, bool undo) {
    const QUndoStack& history = form.Document->History();
    const AddedLine& line = undo ? MenuLine::Undo : MenuLine::Redo;
    item.setText(
        FilledCaption(form.MenuTexts, line, undo ? history.undoText() : history.redoText()));
    item.setEnabled(undo ? history.canUndo() : history.canRedo());
}

void FollowHistory(TMainForm& form, QAction& item, bool undo) {
    QUndoStack* history = &form.Document->History();
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged}) {
        // The item is the connection's context, so the connection ends with the item; the form is
        // captured by reference and must outlive the item.
        QObject::connect(history, signal, &item,
                         [&form, &item, undo] { ShowHistoryStep(form, item, undo); });
    }
    ShowHistoryStep(form, item, undo);
}

} // namespace tessaly
