/*
 * Builds the image editor settings dialog in code, with fixed geometry and English captions. Each
 * time it is shown, those captions are replaced by the language's label lines, and both stored
 * settings are loaded into its controls. Browse fills the path field from a file dialog, and only
 * OK writes the two settings back. Cancel rejects without writing, while Escape and Enter are
 * swallowed by keyPressEvent.
 */
#include "ui/pictures/tedsetdlg.h"

#include "core/i18n/languagelines.h"
#include "ui/shell/captions.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tessaly {
namespace {

// autoDefault is off, so no button becomes the Enter default; Enter is also swallowed in
// keyPressEvent.
QPushButton* AddButton(QDialog* dialog, const char* name, const QString& caption, QRect box) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TEdSetDlg::TEdSetDlg(TMainForm& mainForm, Desktop& desktop, SettingsStore& settings)
    : QDialog(&mainForm),
      OpenDialog(desktop, this, FileDialog::Kind::Open, QStringLiteral("*|*"), QString()),
      mainForm_(mainForm), desktop_(desktop), settings_(settings) {
    setObjectName(QStringLiteral("EdSetDlg"));
    setWindowTitle(QStringLiteral("Image editor"));
    setFont(DesignFont());
    setGeometry(286, 188, 334, 99);
    Editor = new QLineEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setGeometry(8, 8, 257, 19);
    OpnBtn = AddButton(this, "OpnBtn", QStringLiteral("Browse"), {272, 8, 49, 19});
    OkBtn = AddButton(this, "OkBtn", QStringLiteral("OK"), {77, 40, 75, 25});
    CancelBtn = AddButton(this, "CancelBtn", QStringLiteral("Cancel"), {181, 40, 75, 25});
    // The fallback caption stays only until FormShow sets the language's text.
    PngSetting = new QCheckBox(QString::fromUtf8(LabelLine::EditorPngSetting.fallback), this);
    PngSetting->setObjectName(QStringLiteral("PngSetting"));
    PngSetting->setGeometry(8, 72, 318, 19);
    // The two buttons keep their own font whatever the language sets.
    OkBtn->setFont(DesignFont());
    CancelBtn->setFont(DesignFont());
    setTabOrder(Editor, OpnBtn);
    setTabOrder(OpnBtn, OkBtn);
    setTabOrder(OkBtn, CancelBtn);
    setTabOrder(CancelBtn, PngSetting);
    // Browse and OK run inside RunGuarded with the desktop and this dialog.
    connect(OpnBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { OpnBtnClick(); }); });
    connect(OkBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { OkBtnClick(); }); });
    // Cancel rejects directly, so nothing is stored.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TEdSetDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs after the base class on every show, so texts and settings are read again each
    // time the dialog opens.
    RunGuarded(desktop_, this, [this] { FormShow(); });
}

void TEdSetDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // These keys never reach QDialog, which would otherwise reject on Escape or accept on Enter.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEdSetDlg::FormShow() {
    const TextList& lines = mainForm_.LabelTexts;
    SetFontFace(this, lines.Line(LabelLine::FontFace));
    setWindowTitle(Wide(lines.Line(LabelLine::EditorCaption)));
    SetFontFace(Editor, lines.Line(LabelLine::FontFace));
    SetFontFace(OpnBtn, lines.Line(LabelLine::FontFace));
    OpnBtn->setText(Wide(lines.Line(LabelLine::EditorOpnBtn)));
    SetFontFace(PngSetting, lines.Line(LabelLine::FontFace));
    PngSetting->setText(Wide(AddedLineText(lines, LabelLine::EditorPngSetting)));
    FitCaptions(this);
    // With no stored path, the field keeps the text it already had.
    if (const std::optional<QString> path = settings_.ReadString(EditorSettingName)) {
        Editor->setText(*path);
    }
    // The box is checked only when the stored value is exactly "1"; a missing setting leaves it
    // unchecked.
    PngSetting->setChecked(settings_.ReadString(EditorPngSettingName) == QStringLiteral("1"));
}

void TEdSetDlg::OpnBtnClick() {
    if (OpenDialog.Execute()) {
        Editor->setText(OpenDialog.FileName());
    }
}

void TEdSetDlg::OkBtnClick() {
    // An empty path keeps the dialog open and stores nothing. Text made only of spaces is not
    // empty, so it is stored.
    if (Editor->text().isEmpty()) {
        return;
    }
    settings_.WriteString(EditorSettingName, Editor->text());
    settings_.WriteString(EditorPngSettingName,
                          PngSetting->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

} // namespace tessaly
