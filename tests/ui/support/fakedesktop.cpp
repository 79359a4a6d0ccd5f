/*
 * Stands in for the desktop in window tests: each dialog or box records what it was shown and
 * takes its answer from the front of its own queue, falling back to cancel, No or the last button
 * when that queue is empty, while real dialogs and programs run with hooks that act on a shown
 * dialog or before a program starts.
 */
#include "ui/support/fakedesktop.h"

#include "ui/shell/filedialog.h"
#include "ui/shell/programwait.h"
#include "ui/shell/qtdesktop.h"

#include <QDialog>

namespace tessaly::test {

bool FakeDesktop::ExecuteFileDialog(FileDialog& dialog, QWidget*) {
    // Recorded before answering, so dialogs that cancel for lack of an answer are listed too.
    fileDialogFilters << dialog.Filter();
    fileDialogStartNames << dialog.FileName();
    if (fileAnswers.empty()) {
        return false;
    }
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer) {
        dialog.SetFileName(*answer);
        // A filter answer is taken only when a path is chosen, so a cancelled dialog leaves it for
        // the next one.
        if (!filterAnswers.empty()) {
            dialog.SetFilterIndex(filterAnswers.front());
            filterAnswers.pop_front();
        }
    }
    return answer.has_value();
}

void FakeDesktop::ShowWarning(QWidget*, const QString& caption, const QString& text) {
    boxes.push_back({QStringLiteral("warning"), caption, text});
}

bool FakeDesktop::AskYesNo(QWidget*, const QString& caption, const QString& text) {
    boxes.push_back({QStringLiteral("question"), caption, text});
    if (yesNoAnswers.empty()) {
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void FakeDesktop::ShowError(QWidget*, const QString& caption, const QString& text) {
    boxes.push_back({QStringLiteral("error"), caption, text});
}

int FakeDesktop::AskChoice(QWidget*, const QString& caption, const QString& text,
                           const QStringList& buttons, int defaultButton) {
    choices.push_back({QStringLiteral("choice"), caption, text});
    choiceButtons.push_back(buttons);
    choiceDefaults.push_back(defaultButton);
    if (choiceAnswers.empty()) {
        // With three buttons and unscriptedChoice at -1, this returns 2.
        return unscriptedChoice >= 0 ? unscriptedChoice : static_cast<int>(buttons.size()) - 1;
    }
    const std::function<int(const QStringList&)> answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer(buttons);
}

int FakeDesktop::ExecuteDialog(QDialog& dialog) {
    dialog.show();
    if (onDialog) {
        onDialog(dialog);
    }
    // The code returned is the result that onDialog's accept, reject or done left on the dialog.
    dialog.close();
    return dialog.result();
}

ProgramWaitEnd FakeDesktop::RunProgramAndWait(ProgramWait& wait, const QString& program,
                                              const QStringList& arguments) {
    // Arguments are joined by spaces, so the program ed with the one argument "a b" is recorded as
    // "ed a b", the same as two arguments.
    programsRun << (QStringList{program} + arguments).join(QLatin1Char(' '));
    if (whenProgramStarts) {
        whenProgramStarts(wait);
    }
    return wait.Run(program, arguments);
}

bool FakeDesktop::OpenInShell(const QString& path) {
    // Every path is recorded, whatever shellHasViewer answers.
    shellOpened << path;
    return shellHasViewer;
}

std::optional<QString> FakeDesktop::ChooseFolder(QWidget*, const QString&) {
    if (folderAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

} // namespace tessaly::test
