#pragma once

#include "ui/shell/desktop.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace tessaly::test {

// A desktop that answers from a script and records what the program showed.
class FakeDesktop : public Desktop {
  public:
    struct Box {
        QString kind; // "warning", "question" or "error"
        QString caption;
        QString text;
    };

    bool ExecuteFileDialog(FileDialog& dialog, QWidget* parent) override;
    void ShowWarning(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    // Records the box in choices (its buttons in choiceButtons, its default button in
    // choiceDefaults) and answers from choiceAnswers.
    int AskChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons, int defaultButton = 0) override;
    // Shows the dialog without a modal loop, lets onDialog act on it, then closes it.
    int ExecuteDialog(QDialog& dialog) override;
    // Runs the program for real in the wait window (tests use small scripts as editors)
    // and records it.
    ProgramWaitEnd RunProgramAndWait(ProgramWait& wait, const QString& program,
                                     const QStringList& arguments) override;
    bool OpenInShell(const QString& path) override;
    // Answers from folderAnswers; cancels when none is left.
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption) override;

    // Answers for the next file dialogs: a path to choose, or nothing to cancel.
    std::deque<std::optional<QString>> fileAnswers;
    // Answers for the next folder dialogs: a folder, or nothing to cancel.
    std::deque<std::optional<QString>> folderAnswers;
    // The filters chosen in the next file dialogs that are answered; none left: the
    // dialog's filter stays.
    std::deque<int> filterAnswers;
    // Answers for the next questions; a question with none left is answered No.
    std::deque<bool> yesNoAnswers;

    // Answers for the next choices, each a function of the buttons offered that returns
    // the index chosen; a choice with none left is answered by unscriptedChoice, or when
    // that is negative by the last button (as Escape would).
    std::deque<std::function<int(const QStringList&)>> choiceAnswers;
    int unscriptedChoice = -1;
    std::vector<Box> choices;
    std::vector<QStringList> choiceButtons;
    std::vector<int> choiceDefaults;

    std::function<void(QDialog&)> onDialog;
    // Called just before the program starts, with its wait window.
    std::function<void(ProgramWait&)> whenProgramStarts;

    QStringList programsRun; // the program and its arguments, joined by spaces
    QStringList shellOpened;
    bool shellHasViewer = true; // what opening a path in the shell answers

    std::vector<Box> boxes;
    QStringList fileDialogFilters;
    QStringList fileDialogStartNames; // the name each file dialog offered when it opened
};

} // namespace tessaly::test
