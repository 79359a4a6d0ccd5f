#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace tessaly {

class FileDialog;
class ProgramWait;
enum class ProgramWaitEnd;

// Every modal interaction of the program goes through this seam (file dialogs, message
// boxes, the program's own dialogs), and so do the two calls that hand work to other
// programs: running the image editor and opening a file in the desktop's viewer. Files
// are read and written through core/base/wholefile.h and settings through SettingsStore,
// not through this seam. The program uses QtDesktop, tests a scripted fake that answers
// and records.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Runs a file dialog; on acceptance stores the chosen path in the dialog and
    // returns true, on cancel leaves it and returns false.
    virtual bool ExecuteFileDialog(FileDialog& dialog, QWidget* parent) = 0;

    // A modal box with a warning icon and one OK button.
    virtual void ShowWarning(QWidget* parent, const QString& caption, const QString& text) = 0;

    // A modal box with a question icon and the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;

    // A modal box with a question icon and a button for each caption, in that order; the
    // one at defaultButton answers Enter, the last one Escape and the close box. Returns
    // the chosen button's index.
    virtual int AskChoice(QWidget* parent, const QString& caption, const QString& text,
                          const QStringList& buttons, int defaultButton = 0) = 0;

    // Shows one of the program's own dialogs modally; returns its result.
    virtual int ExecuteDialog(QDialog& dialog) = 0;

    // Starts the program with the arguments and waits in the wait window until it has
    // ended or the user stops waiting (see ProgramWait).
    virtual ProgramWaitEnd RunProgramAndWait(ProgramWait& wait, const QString& program,
                                             const QStringList& arguments) = 0;

    // Opens a file in the desktop's viewer for its type, without waiting. False when no
    // program could be asked to show it.
    virtual bool OpenInShell(const QString& path) = 0;

    // The standard error box: modal, stop icon, one OK button.
    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;

    // A modal dialog choosing an existing folder; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption) = 0;
};

} // namespace tessaly
