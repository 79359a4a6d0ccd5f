#pragma once

#include "ui/shell/filedialog.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class Desktop;
class SettingsStore;
class TMainForm;

// The setting name of the image editor's path (or command), and of the hand-over of
// parts as PNG with transparency ("1" on).
inline const QString EditorSettingName = QStringLiteral("GEDIT");
inline const QString EditorPngSettingName = QStringLiteral("GEDITPNG");

// Config > Image editor: the path of the image editor and whether parts go to it as PNG
// with transparency, stored only by OK and never with an empty path. Enter and Escape do
// not close it.
class TEdSetDlg : public QDialog {
    Q_OBJECT

  public:
    TEdSetDlg(TMainForm& mainForm, Desktop& desktop, SettingsStore& settings);

    QLineEdit* Editor;
    QPushButton* OpnBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QCheckBox* PngSetting;
    FileDialog OpenDialog;

    void FormShow();
    void OpnBtnClick();
    void OkBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TMainForm& mainForm_;
    Desktop& desktop_;
    SettingsStore& settings_;
};

} // namespace tessaly
