#include "ui/shell/tmainform.h"

#include "core/art/builtinpictures.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/i18n/languagelines.h"
#include "core/package/roompackage.h"
#include "ui/document/roomdocument.h"
#include "ui/document/roomrecovery.h"
#include "ui/shell/captions.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/programicon.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/textfieldhistory.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace tessaly {
namespace {

const QString DefaultLanguageCode = QStringLiteral("en");

const AddedLine& ScratchProblemLine(PrivateFolderProblem problem) {
    switch (problem) {
    case PrivateFolderProblem::NotAFolder:
        return MessageLine::ScratchNotAFolder;
    case PrivateFolderProblem::OtherOwner:
        return MessageLine::ScratchOtherOwner;
    case PrivateFolderProblem::OpenToOthers:
        return MessageLine::ScratchOpenToOthers;
    case PrivateFolderProblem::CannotCreate:
        break;
    }
    return MessageLine::ScratchCannotCreate;
}
constexpr int LabelExtraHeight = 4;

} // namespace

TMainForm::TMainForm(Desktop& desktop, SettingsStore& settings, const QString& programFile)
    : OpenPictureDialog(desktop, this, FileDialog::Kind::Open, QStringLiteral("*.bmp|*.bmp"),
                        QStringLiteral("bmp"), true),
      SavePictureDialog(desktop, this, FileDialog::Kind::Save,
                        QStringLiteral("*.bmp|*.bmp|*.png|*.png"), QStringLiteral("bmp"), true),
      OpenDialog(desktop, this, FileDialog::Kind::Open, QStringLiteral("*.pac|*.pac"),
                 QStringLiteral("pac")),
      SaveDialog(desktop, this, FileDialog::Kind::Save, QStringLiteral("*.pac|*.pac"),
                 QStringLiteral("pac")),
      desktop_(desktop), settings_(settings), recent_(settings) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tessaly"));
    setFont(DesignFont());
    setGeometry(MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
    auto* client = new QWidget(this);
    setCentralWidget(client);
    Document = new RoomDocument(this);
    CreateMenus();
    CreateContextMenu();
    CreateSlotImages(client);
    CreateSlotViewCommands();
    CreateLabels(client);
    CreateTextFields(client);
    WatchDocument();
    setAcceptDrops(true);
    ConnectTextFields();

    ProgramDir = ProgramDirOf(Narrow(programFile));
    PlacementRects = BuiltInPlacementRects();
    SetProgramIcon();
    ReadLanguageSetting();
    LoadStartLanguage();
    SetPackageTextEncoding(DefaultTextEncoding());
    KeepForRecovery();
    // From here on the platform's error texts follow the window's message lines.
    SetErrorMessageTexts(&MessageTexts);
}

TMainForm::~TMainForm() {
    SetErrorMessageTexts(nullptr);
    // A normal end: the recovery files go, before the document that they follow.
    delete Recovery;
    // Before the text fields go, which would report their text as changed.
    delete Document;
}

void TMainForm::Attach(QAction* action, void (TMainForm::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] {
        RunGuarded(desktop_, this, [this, handler] { (this->*handler)(); });
    });
}

void TMainForm::CreateMenus() {
    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    NewRoomFile = FileMenu->addAction(QString::fromUtf8(MenuLine::NewRoomFile.fallback));
    NewRoomFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Attach(NewRoomFile, &TMainForm::NewRoomFileClick);
    OpenRoomFile = FileMenu->addAction(QStringLiteral("&Open"));
    OpenRoomFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Attach(OpenRoomFile, &TMainForm::OpenRoomFileClick);
    RecentMenu = FileMenu->addMenu(QString::fromUtf8(MenuLine::RecentFiles.fallback));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(FileMenu, &QMenu::aboutToShow, this, &TMainForm::ShowRecentFiles);
    SaveFile = FileMenu->addAction(QString::fromUtf8(MenuLine::SaveFile.fallback));
    SaveFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Attach(SaveFile, &TMainForm::SaveFileClick);
    SaveRoomFile = FileMenu->addAction(QStringLiteral("Save &As..."));
    SaveRoomFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Attach(SaveRoomFile, &TMainForm::SaveRoomFileClick);
    ExportPictures = FileMenu->addAction(QString::fromUtf8(MenuLine::ExportPictures.fallback));
    Attach(ExportPictures, &TMainForm::ExportPicturesClick);
    ImportPictures = FileMenu->addAction(QString::fromUtf8(MenuLine::ImportPictures.fallback));
    Attach(ImportPictures, &TMainForm::ImportPicturesClick);
    N1 = FileMenu->addSeparator();
    ShowCheck = FileMenu->addAction(QStringLiteral("&Check"));
    Attach(ShowCheck, &TMainForm::ShowCheckClick);
    N2 = FileMenu->addSeparator();
    Exit = FileMenu->addAction(QStringLiteral("E&xit"));
    Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Attach(Exit, &TMainForm::ExitClick);
    CreateEditMenu();

    Config = menuBar()->addMenu(QStringLiteral("&Config"));
    EditorSet = Config->addAction(QStringLiteral("&Image editor"));
    Attach(EditorSet, &TMainForm::EditorSetClick);
    LanguageSet = Config->addAction(QStringLiteral("&Language"));
    Attach(LanguageSet, &TMainForm::LanguageSetClick);
    CreateTextEncodingMenu();
    DitherConverted = Config->addAction(QString::fromUtf8(MenuLine::DitherConversion.fallback));
    DitherConverted->setCheckable(true);
    DitherConverted->setChecked(settings_.ReadString(DitherSettingName) == QStringLiteral("1"));
    Attach(DitherConverted, &TMainForm::DitherConvertedClick);

    Help = menuBar()->addMenu(QStringLiteral("&Help"));
    Contents = Help->addAction(QStringLiteral("&Contents"));
    About = Help->addAction(QStringLiteral("&About..."));
    Attach(Contents, &TMainForm::ContentsClick);
    Attach(About, &TMainForm::AboutClick);
}

void TMainForm::CreateEditMenu() {
    EditMenu = menuBar()->addMenu(QString::fromUtf8(MenuLine::EditMenu.fallback));
    Undo = EditMenu->addAction(QString());
    Undo->setShortcuts(UndoKeys());
    Attach(Undo, &TMainForm::UndoClick);
    Redo = EditMenu->addAction(QString());
    Redo->setShortcuts(RedoKeys());
    Attach(Redo, &TMainForm::RedoClick);
}

void TMainForm::CreateContextMenu() {
    PopupMenu = new QMenu(this);
    Edit = PopupMenu->addAction(QStringLiteral("Edit"));
    OpenPFile = PopupMenu->addAction(QStringLiteral("Load from bitmapfile"));
    SavePFile = PopupMenu->addAction(QStringLiteral("Save to bitmapfile"));
    CopyImage = PopupMenu->addAction(QStringLiteral("Copy from roomview"));
    CreateMask = PopupMenu->addAction(QStringLiteral("Make maskimage"));
    CopyData = PopupMenu->addAction(QStringLiteral("Copy from image"));
    Attach(Edit, &TMainForm::EditClick);
    Attach(OpenPFile, &TMainForm::OpenPFileClick);
    Attach(SavePFile, &TMainForm::SavePFileClick);
    Attach(CopyImage, &TMainForm::CopyImageClick);
    Attach(CreateMask, &TMainForm::CreateMaskClick);
    Attach(CopyData, &TMainForm::CopyDataClick);
    connect(PopupMenu, &QMenu::aboutToShow, this, &TMainForm::PopupMenuPopup);
}

std::array<QAction*, MenuLine::BaseCount> TMainForm::MenuItems() const {
    return {FileMenu->menuAction(),
            OpenRoomFile,
            SaveRoomFile,
            ShowCheck,
            Exit,
            Config->menuAction(),
            EditorSet,
            LanguageSet,
            Help->menuAction(),
            Contents,
            About,
            Edit,
            OpenPFile,
            SavePFile,
            CopyImage,
            CreateMask,
            CopyData};
}

void TMainForm::CreateSlotImages(QWidget* client) {
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        auto* image = new SlotImage(slot, PopupMenu, client);
        image->Show(Document->Picture(slot), QRect());
        image->setObjectName(QString::fromLatin1(SlotCatalogue(slot).component));
        image->setGeometry(SlotBox(slot));
        connect(image, &SlotImage::MouseDown, this, &TMainForm::WinDayImageMouseDown);
        connect(image, &SlotImage::StepRequested, this, &TMainForm::StepCurrentSlot);
        connect(image, &SlotImage::FileDropped, this, [this](const QString& path) {
            RunGuarded(desktop_, this, [this, path] { LoadPictureFile(Narrow(path)); });
        });
        SlotImages[slot] = image;
    }
    SlotImages[CurrentSlot]->SetCurrent(true);
    SlotImages[CurrentSlot]->setFocus(); // so that the menus' keys work from the start
}

void TMainForm::CreateLabels(QWidget* client) {
    for (int i = 0; i < MainLabelCount; ++i) {
        const LabelDesign& design = MainLabelDesigns()[i];
        auto* label = new CaptionLabel(QString::fromLatin1(design.designCaption), client);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setAlignment((design.rightAligned ? Qt::AlignRight : Qt::AlignHCenter) |
                            Qt::AlignTop);
        MainLabels[i] = label;
    }
}

void TMainForm::PlaceMainLabels() {
    for (int i = 0; i < MainLabelCount; ++i) {
        // A few pixels more than designed, so that descenders of today's fonts show.
        MainLabels[i]->setGeometry(MainLabelDesigns()[i].box.adjusted(0, 0, 0, LabelExtraHeight));
    }
    FitCaptions(centralWidget());
}

void TMainForm::CreateTextFields(QWidget* client) {
    std::array<RoomTextField*, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TextFieldDesign& design = TextFieldDesigns()[i];
        fields[i] = new RoomTextField(client);
        fields[i]->setObjectName(QString::fromLatin1(design.name));
        fields[i]->setGeometry(design.box);
    }
    RoomName = fields[0];
    Comment = fields[1];
    Copyright = fields[2];
    setTabOrder(RoomName, Comment);
    setTabOrder(Comment, Copyright);
}

void TMainForm::ReadLanguageSetting() {
    const std::optional<QString> stored = settings_.ReadString(LanguageSettingName);
    if (stored) {
        LanguageCode = Narrow(*stored);
        return;
    }
    LanguageCode = Narrow(DefaultLanguageCode);
    settings_.WriteString(LanguageSettingName, DefaultLanguageCode);
}

// The icon beside the program, in its sizes, for every window of the program; its files
// are read when a window system first asks for it.
void TMainForm::SetProgramIcon() {
    const QList<int> sizes{16, 32, 48, 64, 256};
    QStringList files;
    for (int size : sizes) {
        files.append(Wide(JoinPath(ProgramDir, "icons/tessaly-" + std::to_string(size) + ".png")));
    }
    QApplication::setWindowIcon(LazyFileIcon(files, sizes));
}

// A stored language whose set cannot be loaded must not lock the user out: the error is
// shown and the English set loaded instead, leaving the setting as it is.
void TMainForm::LoadStartLanguage() {
    try {
        LoadLanguageTexts();
    } catch (const PlatformError& error) {
        if (LanguageCode == Narrow(DefaultLanguageCode)) {
            throw;
        }
        desktop_.ShowError(nullptr, ApplicationTitle(), ErrorBoxText(ErrorText(error)));
        LanguageCode = Narrow(DefaultLanguageCode);
        LoadLanguageTexts();
    }
}

const SlotPicture& TMainForm::SlotPictureOf(PartSlot slot) const {
    return Document->Picture(slot);
}

RoomSlots TMainForm::Room() const {
    return {[this](PartSlot slot) -> const SlotPicture& { return SlotPictureOf(slot); },
            PlacementRects};
}

std::string TMainForm::ScratchFolderPath(std::string (*path)()) {
    std::string scratch = path();
    if (const std::optional<ScratchFolderNote> note = TakeScratchFolderNote()) {
        ShowAddedMessage(ScratchProblemLine(note->problem), note->privateFolder);
    }
    return scratch;
}

void TMainForm::WinDayImageMouseDown(SlotImage* sender) {
    SlotImages[CurrentSlot]->SetCurrent(false);
    CurrentSlot = sender->Tag();
    sender->SetCurrent(true);
}

void TMainForm::StepCurrentSlot(SlotImage* from, Qt::Key arrow) {
    if (SlotImage* to = SlotToward(SlotImages, from, arrow)) {
        WinDayImageMouseDown(to);
        to->setFocus(Qt::TabFocusReason);
    }
}

void TMainForm::PopupMenuPopup() {
    const PartSlot s = CurrentSlot;
    // Copy: every part picture but the room. Make mask: the room and the objects (the
    // slots from the room to the last letter), not the views. Copy from image: the masks.
    CopyImage->setEnabled(!IsMaskSlot(s) && s != Slot::Room);
    CreateMask->setEnabled(s >= Slot::Room && s <= Slot::Letter3);
    CopyData->setEnabled(IsMaskSlot(s));
}

void TMainForm::ExitClick() {
    close();
}

} // namespace tessaly
