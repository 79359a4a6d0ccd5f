/*
 * Builds the main window from command descriptions and design tables: the menus, one picture view
 * per slot, the labels and the three room text fields. It then loads the language, the text
 * encoding and the recovery files. The constructor's order matters. The menus exist before the
 * slot views take the Slots menu and before the command items are added to their menus, and the
 * Document exists before any view asks it for a picture. The current slot is tracked in
 * CurrentSlot, which is moved by clicks and arrow keys.
 */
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

// Any value not named here, like CannotCreate itself, gets the cannot-create line.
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
// Added to each label's designed height in PlaceMainLabels.
constexpr int LabelExtraHeight = 4;

// A menu of the menu bar and its caption line.
struct MenuTitle {
    CommandMenu menu;
    AddedLine caption;
};
// The order of the entries is the order of the menus on the menu bar.
constexpr MenuTitle MenuTitles[] = {
    {CommandMenu::File, {MenuLine::FileMenu, "&File"}},
    {CommandMenu::Edit, MenuLine::EditMenu},
    {CommandMenu::View, MenuLine::ViewMenu},
    {CommandMenu::Config, {MenuLine::Config, "&Config"}},
    {CommandMenu::Help, {MenuLine::Help, "&Help"}},
};

} // namespace

TMainForm::TMainForm(Desktop& desktop, SettingsStore& settings, const QString& programFile,
                     std::span<const MainCommand* const> commands)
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
    // Made before CreateSlotImages, whose views read Document->Picture whenever they paint.
    Document = new RoomDocument(this);
    ProgramDir = ProgramDirOf(Narrow(programFile));
    PlacementRects = BuiltInPlacementRects();
    CreateMenus();
    CreateSlotImages(client);
    CreateLabels(client);
    CreateTextFields(client);
    WatchDocument();
    setAcceptDrops(true);
    // Items can only be made after CreateMenus, since CreateItem looks up its command's menu in
    // menus_.
    for (const MainCommand* command : commands) {
        items_.push_back({command, CreateItem(*command)});
    }

    SetProgramIcon();
    // Sets LanguageCode, which LoadStartLanguage then uses; a missing setting is stored as "en"
    // here.
    ReadLanguageSetting();
    LoadStartLanguage();
    Document->SetEncoding(DefaultTextEncoding());
    KeepForRecovery();
    // From here on the platform's error texts follow the window's message lines.
    SetErrorMessageTexts(&MessageTexts);
}

// Cleared first, because MessageTexts goes with this window and nothing may still point at it.
TMainForm::~TMainForm() {
    SetErrorMessageTexts(nullptr);
    // A normal end: the recovery files go, before the document that they follow.
    delete Recovery;
    // Before the text fields go, which would report their text as changed.
    delete Document;
}

// The menu bar's menus with their caption lines, then the slots' context menu.
void TMainForm::CreateMenus() {
    // The menus start with their fallback captions; ShowMenuCaptions later sets them in the loaded
    // language.
    for (const MenuTitle& title : MenuTitles) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title.caption.fallback));
        menus_[static_cast<std::size_t>(title.menu)] = menu;
    }
    // Not on the menu bar: the slot views open it as their context menu.
    menus_[static_cast<std::size_t>(CommandMenu::Slots)] = new QMenu(this);
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const auto menu = static_cast<CommandMenu>(i);
        // Each menu, including the Slots menu, brings its items up to date just before it opens.
        connect(menus_[i], &QMenu::aboutToShow, this, [this, menu] { UpdateItems(menu); });
    }
}

// The item at the end of its menu, running its handler inside the command guard.
QAction* TMainForm::CreateItem(const MainCommand& command) {
    // The command's menu must be one of those CreateMenus made, or this index reads past menus_.
    QMenu* menu = Menu(command.menu);
    if (command.separatorBefore) {
        menu->addSeparator();
    }
    const QString caption = QString::fromUtf8(command.caption.fallback);
    QAction* item = menu->addAction(caption);
    if (command.submenu) {
        auto* submenu = new QMenu(menu);
        submenu->setObjectName(QString::fromLatin1(command.name));
        item->setMenu(submenu);
    }
    item->setObjectName(QString::fromLatin1(command.name));
    if (command.keys) {
        item->setShortcuts(command.keys());
    }
    if (command.run) {
        // run is copied into the lambda, so the handler does not depend on the command object once
        // the item exists.
        connect(item, &QAction::triggered, this, [this, run = command.run] {
            RunGuarded(desktop_, this, [this, run] { run(*this); });
        });
    }
    if (command.setup) {
        command.setup(*this, *item);
    }
    return item;
}

// A linear search; it gives null for a command that was not among those passed to the constructor.
QAction* TMainForm::Item(const MainCommand& command) const {
    for (const CommandItem& entry : items_) {
        if (entry.command == &command) {
            return entry.item;
        }
    }
    return nullptr;
}

QMenu* TMainForm::Menu(CommandMenu menu) const {
    return menus_[static_cast<std::size_t>(menu)];
}

void TMainForm::UpdateItems(CommandMenu menu) {
    for (const CommandItem& entry : items_) {
        // Only items of that menu that have an update function are touched.
        if (entry.command->menu == menu && entry.command->update) {
            entry.command->update(*this, *entry.item);
        }
    }
}

void TMainForm::ShowMenuCaptions() {
    for (const MenuTitle& title : MenuTitles) {
        // Titles and item captions are looked up again in MenuTexts, so this is run after each
        // language load.
        Menu(title.menu)->setTitle(Wide(MenuLineText(MenuTexts, title.caption)));
    }
    for (const CommandItem& entry : items_) {
        entry.item->setText(Wide(CommandCaption(MenuTexts, *entry.command)));
        if (entry.command->update) {
            entry.command->update(*this, *entry.item);
        }
    }
}

void TMainForm::CreateSlotImages(QWidget* client) {
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        auto* image = new SlotImage(slot, Menu(CommandMenu::Slots), client);
        // slot is captured by value, and the picture is looked up at each paint, so the view
        // always shows the Document's current picture for that slot.
        image->Follow([this, slot]() -> const SlotPicture& { return Document->Picture(slot); });
        image->setObjectName(QString::fromLatin1(SlotCatalogue(slot).component));
        image->setGeometry(SlotBox(slot));
        connect(image, &SlotImage::MouseDown, this, &TMainForm::WinDayImageMouseDown);
        connect(image, &SlotImage::StepRequested, this, &TMainForm::StepCurrentSlot);
        SlotImages[slot] = image;
    }
    // Exactly one view is marked current from the start, which SlotImage needs for Tab to reach
    // the group.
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
    // Run after the geometries are set, so that the captions are fitted to their final boxes.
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
    // The default is written back so that the setting exists from the first start on.
    LanguageCode = Narrow(DefaultLanguageCode);
    settings_.WriteString(LanguageSettingName, DefaultLanguageCode);
}

// The icon beside the program, in its sizes, for every window of the program; its files
// are read when a window system first asks for it.
void TMainForm::SetProgramIcon() {
    // Each size names its own file in the program folder, for example 32 gives
    // icons/tessaly-32.png.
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
        // If English itself fails there is nothing left to fall back on, so the error leaves the
        // constructor.
        if (LanguageCode == Narrow(DefaultLanguageCode)) {
            throw;
        }
        desktop_.ShowError(nullptr, ApplicationTitle(), ErrorBoxText(ErrorText(error)));
        LanguageCode = Narrow(DefaultLanguageCode);
        // The code stays English only for this run; a failure here also leaves the constructor.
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

// The path is got first, and any pending note about the scratch folder is shown afterwards. The
// path is returned whether or not there was a note.
std::string TMainForm::ScratchFolderPath(std::string (*path)()) {
    std::string scratch = path();
    if (const std::optional<ScratchFolderNote> note = TakeScratchFolderNote()) {
        ShowAddedMessage(ScratchProblemLine(note->problem), note->privateFolder);
    }
    return scratch;
}

// The old view is unmarked before the new one is marked, so a click on the current slot leaves it
// marked. The Slots menu's items then follow the new slot.
void TMainForm::WinDayImageMouseDown(SlotImage* sender) {
    SlotImages[CurrentSlot]->SetCurrent(false);
    CurrentSlot = sender->Tag();
    sender->SetCurrent(true);
    UpdateItems(CommandMenu::Slots);
}

// When no slot lies in the arrow's direction, neither the current slot nor the focus changes.
void TMainForm::StepCurrentSlot(SlotImage* from, Qt::Key arrow) {
    if (SlotImage* to = SlotToward(SlotImages, from, arrow)) {
        WinDayImageMouseDown(to);
        // Tab as the reason, so that the view is handled as one reached by the keyboard.
        to->setFocus(Qt::TabFocusReason);
    }
}

} // namespace tessaly
