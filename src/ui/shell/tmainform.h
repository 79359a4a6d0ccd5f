#pragma once

#include "core/base/bytes.h"
#include "core/i18n/languagefile.h"
#include "core/i18n/languagelines.h"
#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"
#include "core/pictures/partwithmask.h"
#include "core/preview/roomcomposition.h"
#include "core/slots/catalogue.h"
#include "ui/shell/filedialog.h"
#include "ui/shell/maincommand.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/previewsession.h"
#include "ui/shell/recentfiles.h"

#include <QMainWindow>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace tessaly {

class CaptionLabel;
class Desktop;
struct AddedLine;
class LeftRoom;
class RoomDocument;
class RoomRecovery;
class RoomTextField;
class SettingsStore;
class SlotImage;

// The setting name of the language code.
inline const QString LanguageSettingName = QStringLiteral("LANG");
// The setting name of the package text encoding chosen last (its TextEncodingName).
inline const QString TextEncodingSettingName = QStringLiteral("TEXTENC");

// The main window: the views of the room's document (the forty slot pictures and the
// three texts), the menus with an item for each command it is made with, the language
// texts, and the services the commands share: messages, the room's file, the question
// about changes. Each command lives in a file of its own in its subsystem's folder.
class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window from its design with an item for each command, reads the settings
    // and loads the language set. Throws PlatformError when that fails; the window is then
    // never shown.
    TMainForm(Desktop& desktop, SettingsStore& settings, const QString& programFile,
              std::span<const MainCommand* const> commands);
    ~TMainForm() override;

    // Window data.
    std::string ProgramDir;
    PartSlot CurrentSlot = 0;
    std::array<SlotImage*, SlotCount> SlotImages{};
    PlacementRectTable PlacementRects{};
    std::string LanguageCode;
    TextList MenuTexts;
    TextList LabelTexts;
    TextList MessageTexts;

    // The room as a document: its pictures and texts, its file and its history of changes.
    RoomDocument* Document;
    // The document's changes, kept where the next start finds them after a crash.
    RoomRecovery* Recovery = nullptr;

    // Labels over the groups, in the order of their caption lines.
    std::array<CaptionLabel*, MainLabelCount> MainLabels{};

    // The room's texts.
    RoomTextField* RoomName;
    RoomTextField* Comment;
    RoomTextField* Copyright;

    // The preview's state and zoom, kept from one opening to the next.
    PreviewSession CheckSession;

    // File dialogs, kept for the window's life.
    FileDialog OpenPictureDialog;
    FileDialog SavePictureDialog;
    FileDialog OpenDialog;
    FileDialog SaveDialog;

    // The seam to the desktop, the settings and the recent files, for the commands.
    Desktop& DesktopSeam() const { return desktop_; }
    SettingsStore& Settings() const { return settings_; }
    RecentFiles& Recent() { return recent_; }

    // A command's item (null for a command the window was not made with) and a menu.
    QAction* Item(const MainCommand& command) const;
    QMenu* Menu(CommandMenu menu) const;
    // Brings the items of the menu up to date, as before it shows.
    void UpdateItems(CommandMenu menu);

    // The room's pictures, for the commands and the dialogs: the picture of a slot in the
    // document, a new picture for a slot as a step of the history named after the command
    // and the slot (see RoomDocument::ChangePicture), and the room as the composition
    // reads it (the document's pictures and PlacementRects).
    const SlotPicture& SlotPictureOf(PartSlot slot) const;
    void ChangeSlotPicture(PartSlot slot, SlotPicture picture, const MainCommand& command);
    // A part's picture and its mask's together, as one step named after the command and
    // the part.
    void ChangePartAndMask(PartSlot part, PartAndMask pictures, const MainCommand& command);
    // The room's texts and pictures replaced by another's, as one step of the history
    // named after the command; nothing changes when the room is equal.
    void ChangeRoom(RoomPackage room, const MainCommand& command);
    RoomSlots Room() const;
    // The command's caption as plain text, for dialog titles and step names.
    QString PlainCommandCaption(const MainCommand& command) const;
    // The name of a command's step on a slot: its caption and the slot's component.
    QString SlotStepName(PartSlot slot, const MainCommand& command) const;

    // Loads the language set of LanguageCode and applies it to the window.
    void LoadLanguageTexts();
    // A modal warning box with the text and the message caption line.
    void ShowMessageText(const std::string& text);
    // The same with an added message line, its "%s" filled with the value.
    void ShowAddedMessage(const AddedLine& line, const std::string& value);

    // Reads a room package into the window, which then holds it as its document with no
    // history (File > Open after its dialog, a dropped package, one named when the
    // program starts).
    void ReadRoomPackage(const std::string& path);
    // The same after the question about changes, for a package dropped or named.
    void OpenPackageFile(const std::string& path);
    // When the room has changed, asks whether to save the changes first: true to go on
    // (saved or discarded), false when the user cancels or the save fails.
    bool MayDropChanges();
    // At the start: asks about each room that editors left behind when they ended without
    // removing it (a crash), the newest first, until one is recovered; Later keeps a room
    // for the next start. A room that cannot be read is reported and removed.
    void OfferRecoveredRooms();
    // File > Save (Save As when the room has no file yet) and File > Save As; true when
    // the package was written.
    bool SaveRoom();
    bool SaveRoomAs();
    // The encoding of texts that are not UTF-8: the one stored when there is one, else the
    // code page of the language's systems.
    TextEncoding DefaultTextEncoding() const;
    // The scratch folder of the commands: when this user's private folder could not be
    // used, says why (once) before going on with the folder made instead.
    std::string ScratchFolderPath(std::string (*path)());

    void WinDayImageMouseDown(SlotImage* sender);
    // Makes the slot nearest in the arrow's direction current, with the focus.
    void StepCurrentSlot(SlotImage* from, Qt::Key arrow);
    // The session is ending: asks about changes when the session allows it; false when
    // the user keeps the program running.
    bool SessionMayEnd(bool interactionAllowed);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // An item of a command, in the window's menus.
    struct CommandItem {
        const MainCommand* command;
        QAction* item;
    };

    void CreateMenus();
    QAction* CreateItem(const MainCommand& command);
    void WatchDocument();
    void KeepForRecovery();
    // Asks about one left room; true when it was recovered.
    bool OfferRecoveredRoom(LeftRoom& left);
    // The title: the file's name (or the built-in room's), a mark when changed, then the
    // language set's title.
    void ShowDocumentTitle();
    // The captions of the menus and the items, in the language set.
    void ShowMenuCaptions();
    // Writes the package to the path; false when a foreseen failure was reported.
    bool WriteRoomPackage(const QString& path);
    void CreateSlotImages(QWidget* client);
    void CreateLabels(QWidget* client);
    // The labels in their design boxes, widened where their captions need it.
    void PlaceMainLabels();
    void CreateTextFields(QWidget* client);
    void ReadLanguageSetting();
    void LoadStartLanguage();
    void SetProgramIcon();

    Desktop& desktop_;
    SettingsStore& settings_;
    RecentFiles recent_;
    std::array<QMenu*, 6> menus_{}; // by CommandMenu
    std::vector<CommandItem> items_;
    bool sessionEnding_ = false; // the user has answered the question for the session's end
};

} // namespace tessaly
