/*
 * Declares the Desktop seam on Qt. Each override runs a real modal Qt dialog or message box, or
 * hands the request to the system.
 */
#pragma once

#include "ui/shell/desktop.h"

namespace tessaly {

// The desktop seam on Qt: real modal dialogs and message boxes.
class QtDesktop : public Desktop {
  public:
    bool ExecuteFileDialog(FileDialog& dialog, QWidget* parent) override;
    void ShowWarning(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    // Returns the index in buttons of the button chosen; Escape gives the last one.
    int AskChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons, int defaultButton = 0) override;
    int ExecuteDialog(QDialog& dialog) override;
    ProgramWaitEnd RunProgramAndWait(ProgramWait& wait, const QString& program,
                                     const QStringList& arguments) override;
    // Opens the local file with the desktop's handler for it; false when that fails.
    bool OpenInShell(const QString& path) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption) override;
};

} // namespace tessaly
