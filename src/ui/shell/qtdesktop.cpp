/*
 * Carries out the desktop seam with Qt. It provides plain-text message boxes, a box with a choice
 * of buttons, and Qt's non-native file dialog, which is set up from a FileDialog's filters,
 * extension, remembered file and optional picture preview. Other dialogs, the program wait, shell
 * opening and folder choice are passed straight through. The FileDialog is read before the dialog
 * runs and written back only when a file is accepted.
 */
#include "ui/shell/qtdesktop.h"

#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "ui/shell/filedialog.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/programwait.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/wrappabletext.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace tessaly {
namespace {

QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& caption, const QString& text,
                                          QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, WrappableText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // For a box with standard buttons, exec returns the value of the button clicked.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A BMP file through the program's own picture loader, any other picture through the
// image readers, within the picture size limits; a null image for anything else.
QImage PreviewImage(const QString& path) {
    // The BMP loader throws on anything it cannot read, and the generic image readers then get
    // their turn.
    try {
        return ToQImage(ReadBmpFile(Narrow(path)));
    } catch (const std::exception&) {
    }
    QImageReader reader(path);
    // The size is asked before any pixels are read, so an oversized picture is refused before
    // memory goes to it.
    const QSize size = reader.size();
    const bool withinLimits = size.isValid() && size.width() <= MaxBitmapSide &&
                              size.height() <= MaxBitmapSide &&
                              std::int64_t{size.width()} * size.height() <= MaxBitmapPixels;
    return withinLimits ? reader.read() : QImage();
}

// A box beside the file list that shows the picture under the cursor; files that cannot
// be read show nothing.
void AddPicturePreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // Without a grid layout there is nowhere to put the box, so no preview is added.
    if (!grid) {
        return;
    }
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("PicturePreview"));
    preview->setFixedSize(160, 120);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // The box goes in a new column on the right, in row 1, aligned to the top.
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) {
                         const QImage image = PreviewImage(path);
                         if (image.isNull()) {
                             preview->clear();
                             return;
                         }
                         preview->setPixmap(QPixmap::fromImage(image).scaled(
                             preview->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
                     });
}

} // namespace

bool QtDesktop::ExecuteFileDialog(FileDialog& dialog, QWidget* parent) {
    QFileDialog fileDialog(parent);
    // Qt's own dialog on every desktop, so the default extension and the picture
    // preview behave the same everywhere.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = dialog.DialogKind() == FileDialog::Kind::Save;
    fileDialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a typed name that does not exist yet, in either mode.
    fileDialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dialog.NameFilters();
    fileDialog.setNameFilters(filters);
    // An index past the list leaves Qt's own choice of filter.
    if (dialog.FilterIndex() < filters.size()) {
        fileDialog.selectNameFilter(filters[dialog.FilterIndex()]);
    }
    fileDialog.setDefaultSuffix(dialog.ExtensionOf(dialog.FilterIndex()));
    // The suffix is renewed whenever another filter is picked, so a typed name without an
    // extension gets the chosen filter's extension.
    QObject::connect(&fileDialog, &QFileDialog::filterSelected, &fileDialog,
                     [&](const QString& filter) {
                         const auto index = static_cast<int>(filters.indexOf(filter));
                         fileDialog.setDefaultSuffix(dialog.ExtensionOf(index));
                     });
    if (dialog.PicturePreview()) {
        AddPicturePreview(fileDialog);
    }
    if (!dialog.FileName().isEmpty()) {
        // The dialog opens in the folder of the last file chosen, with that file preselected.
        fileDialog.setDirectory(QFileInfo(dialog.FileName()).absolutePath());
        fileDialog.selectFile(dialog.FileName());
    }
    // Cancelling, or accepting with no file, leaves the FileDialog's remembered name and filter
    // untouched.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.SetFileName(fileDialog.selectedFiles().constFirst());
    dialog.SetFilterIndex(
        static_cast<int>(std::max<qsizetype>(0, filters.indexOf(fileDialog.selectedNameFilter()))));
    return true;
}

void QtDesktop::ShowWarning(QWidget* parent, const QString& caption, const QString& text) {
    RunMessageBox(parent, QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

bool QtDesktop::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
    return RunMessageBox(parent, QMessageBox::Question, caption, text,
                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int QtDesktop::AskChoice(QWidget* parent, const QString& caption, const QString& text,
                         const QStringList& buttons, int defaultButton) {
    // The box has no standard buttons; the given captions are added in order, and the result is an
    // index into buttons.
    QMessageBox box(QMessageBox::Question, caption, WrappableText(text), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> added;
    for (const QString& button : buttons) {
        added << box.addButton(button, QMessageBox::ActionRole);
    }
    if (!added.isEmpty()) {
        // A defaultButton out of range falls back to the first button, through value's default.
        box.setDefaultButton(
            qobject_cast<QPushButton*>(added.value(defaultButton, added.constFirst())));
        // Pressing Escape counts as clicking the last button.
        box.setEscapeButton(added.constLast());
    }
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    // A click that matches no added button counts as the last button; with no buttons at all, this
    // gives -1.
    return static_cast<int>(chosen < 0 ? added.size() - 1 : chosen);
}

int QtDesktop::ExecuteDialog(QDialog& dialog) {
    return dialog.exec();
}

ProgramWaitEnd QtDesktop::RunProgramAndWait(ProgramWait& wait, const QString& program,
                                            const QStringList& arguments) {
    return wait.Run(program, arguments);
}

bool QtDesktop::OpenInShell(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::ShowError(QWidget* parent, const QString& caption, const QString& text) {
    RunMessageBox(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

std::optional<QString> QtDesktop::ChooseFolder(QWidget* parent, const QString& caption) {
    const QString folder = QFileDialog::getExistingDirectory(parent, caption);
    // An empty path, as a cancelled dialog gives, becomes nullopt.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

} // namespace tessaly
