#pragma once

#include "core/base/bytes.h"
#include "core/base/temporaries.h"
#include "core/i18n/languagefile.h"
#include "core/i18n/languagelines.h"
#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"
#include "core/pictures/paletteconversion.h"
#include "core/preview/roomcomposition.h"
#include "core/slots/catalogue.h"
#include "ui/shell/filedialog.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/previewsession.h"
#include "ui/shell/recentfiles.h"

#include <QMainWindow>
#include <array>
#include <optional>
#include <string>

class QAction;
class QLabel;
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

// The setting name of the dither of converted pictures ("1" on).
inline const QString DitherSettingName = QStringLiteral("DITHER");

// What the tests for a picture file destined for a slot decided: Converted when the user
// chose to convert a picture they refuse or one with a foreign colour table.
enum class PictureCheckResult { Accepted, Refused, Declined, Unopenable, Converted };
// The answers to the palette question.
enum class PaletteAnswer { Yes, No, Convert };

// The main window: the forty slot pictures, the room's three texts, the menus and the
// language texts. It owns all of the program's data; the commands of each subsystem
// are defined in that subsystem's folder.
class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window from its design, reads the settings and loads the language set.
    // Throws PlatformError when that fails; the window is then never shown.
    TMainForm(Desktop& desktop, SettingsStore& settings, const QString& programFile);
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

    // The room as a document: its file and its history of changes.
    RoomDocument* Document;
    // The document's changes, kept where the next start finds them after a crash.
    RoomRecovery* Recovery = nullptr;

    // Main menu.
    QMenu* FileMenu;
    QAction* NewRoomFile;
    QAction* OpenRoomFile;
    QAction* SaveFile;
    QAction* SaveRoomFile;
    QMenu* RecentMenu;
    QAction* ExportPictures;
    QAction* ImportPictures;
    QAction* N1;
    QAction* ShowCheck;
    QAction* N2;
    QAction* Exit;
    QMenu* EditMenu;
    QAction* Undo;
    QAction* Redo;
    QMenu* Config;
    QAction* EditorSet;
    QAction* LanguageSet;
    QMenu* TextEncodingSet;
    std::array<QAction*, std::size(AllTextEncodings)> TextEncodingItems{}; // in that order
    QAction* DitherConverted;
    QMenu* Help;
    QAction* Contents;
    QAction* About;

    // Context menu of the pictures.
    QMenu* PopupMenu;
    QAction* Edit;
    QAction* OpenPFile;
    QAction* SavePFile;
    QAction* CopyImage;
    QAction* CreateMask;
    QAction* CopyData;
    QAction* ViewSlot = nullptr; // opens the slot view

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

    // The room's pictures, for the commands and the dialogs: the picture of a slot in the
    // document, a new picture for a slot as a step of the history named after the command
    // and the slot (see RoomDocument::ChangePicture), and the room as the composition
    // reads it (the document's pictures and PlacementRects).
    const SlotPicture& SlotPictureOf(PartSlot slot) const;
    void ChangeSlotPicture(PartSlot slot, SlotPicture picture, const QAction& command);
    // The room's texts and pictures replaced by another's, as one step of the history
    // named after the command; nothing changes when the room is equal.
    void ChangeRoom(RoomPackage room, const QAction& command);
    RoomSlots Room() const;

    // The menu items in the order of their caption lines.
    std::array<QAction*, MenuLine::BaseCount> MenuItems() const;

    // Loads the language set of LanguageCode and applies it to the window.
    void LoadLanguageTexts();
    // A modal warning box with the text and the message caption line.
    void ShowMessageText(const std::string& text);
    // The same with an added message line, its "%s" filled with the value.
    void ShowAddedMessage(const AddedLine& line, const std::string& value);
    // The palette question with the buttons Yes, Convert and No (No also answers Escape).
    PaletteAnswer AskPaletteQuestion();

    // Runs the tests for a picture file destined for a slot and shows their messages. A
    // file the tests refuse, or one that is not BMP, is offered for conversion when the
    // image readers read it, and so is one with a foreign colour table through the
    // palette question; when the user converts, the picture is in converted. A file that
    // cannot be opened is reported with the message line unopenable, its path and the
    // reason below it.
    PictureCheckResult CheckPictureFile(const std::string& path, PartSlot slot,
                                        SlotPicture& converted, long unopenable);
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
    // Shows and edits the three texts in the encoding, their bytes unchanged.
    void SetPackageTextEncoding(TextEncoding encoding);
    // Checks the document's encoding in Config > Text encoding.
    void ShowTextEncodingChoice();
    // Loads a BMP file into the current slot under those tests (Load and dropped files).
    void LoadPictureFile(const std::string& path);
    // The scratch folder of the commands: when this user's private folder could not be
    // used, says why (once) before going on with the folder made instead.
    std::string ScratchFolderPath(std::string (*path)());

    // File > Recent files: the list shown, and one of its files opened after the question
    // about changes; a file that is gone is reported and dropped from the list.
    void ShowRecentFiles();
    void OpenRecentFile(const QString& path);
    // The folder for Export or Import all pictures; none when the user cancels.
    std::optional<std::string> ChoosePicturesFolder(const QAction& command);
    // Asked before Export all pictures replaces files in the folder; true to go on.
    bool MayReplaceExportedFiles(const std::string& folder);

    // Handlers.
    void NewRoomFileClick();
    void OpenRoomFileClick();
    void SaveFileClick();
    void SaveRoomFileClick();
    void ShowCheckClick();
    void EditorSetClick();
    void LanguageSetClick();
    void TextEncodingSetClick(TextEncoding encoding);
    void ContentsClick();
    void AboutClick();
    void EditClick();
    void OpenPFileClick();
    void SavePFileClick();
    void CopyImageClick();
    void CreateMaskClick();
    void CopyDataClick();
    void DitherConvertedClick();
    void ExportPicturesClick();
    void ImportPicturesClick();
    // The picture dialogs' filters in the language of the moment.
    void ShowPictureFilters();
    void WinDayImageMouseDown(SlotImage* sender);
    // Makes the slot nearest in the arrow's direction current, with the focus.
    void StepCurrentSlot(SlotImage* from, Qt::Key arrow);
    void PopupMenuPopup();
    void ExitClick();
    void UndoClick();
    void RedoClick();
    // The session is ending: asks about changes when the session allows it; false when
    // the user keeps the program running.
    bool SessionMayEnd(bool interactionAllowed);
    void ViewSlotClick();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateMenus();
    void CreateEditMenu();
    void CreateContextMenu();
    void WatchDocument();
    void KeepForRecovery();
    // Asks about one left room; true when it was recovered.
    bool OfferRecoveredRoom(LeftRoom& left);
    // The title: the file's name (or the built-in room's), a mark when changed, then the
    // language set's title.
    void ShowDocumentTitle();
    // The captions of the added menu items, Undo and Redo naming their steps.
    void ShowAddedMenuCaptions();
    void ShowHistoryCaptions();
    // Writes the package to the path; false when a foreseen failure was reported.
    bool WriteRoomPackage(const QString& path);
    // Edit: asks while the editor's file is unchanged after a quick return; false when
    // the user leaves the slot.
    bool WaitForEditedFile(const std::string& temporary, const Bytes& handed);
    // Takes the edited file back into the slot; an edit that does not come in is kept.
    void TakeEditedPicture(PartSlot slot, RemoveFileOnExit& temporary, const Bytes& handed);
    void KeepEditedFile(PartSlot slot, RemoveFileOnExit& temporary, const Bytes& handed);
    void RestoreAfterEditor();
    // The palette file's bytes; none when it cannot be opened.
    std::optional<Bytes> PaletteFile() const;
    // What a picture converted for the slot takes: its colour table, the dither setting.
    ConversionTarget ConversionTargetFor(PartSlot slot, const std::optional<Bytes>& palette) const;
    // Offers to convert a refused file: Converted with the picture, or Refused after the
    // plain refusal when the image readers cannot read it or the user cancels.
    PictureCheckResult OfferConversion(const std::string& path, PartSlot slot,
                                       const std::string& offer, const std::string& refusal,
                                       SlotPicture& converted);
    void CreateSlotImages(QWidget* client);
    void CreateLabels(QWidget* client);
    // The labels in their design boxes, widened where their captions need it.
    void PlaceMainLabels();
    void CreateTextFields(QWidget* client);
    void CreateTextEncodingMenu();
    void ConnectTextFields();
    void ApplyTextEncodingCaptions();
    void ReadLanguageSetting();
    void LoadStartLanguage();
    void SetProgramIcon();
    void CreateSlotViewCommands();
    void ApplySlotViewTexts();
    // Runs the handler inside the command guard whenever the action is triggered.
    void Attach(QAction* action, void (TMainForm::*handler)());

    // Replaces the picture of a slot with the picture made from another slot's through
    // the temporary picture file.
    void DeriveMask(PartSlot from, PartSlot into, SlotPicture (*derive)(const SlotPicture&),
                    const QAction& command);

    Desktop& desktop_;
    SettingsStore& settings_;
    RecentFiles recent_;
    bool sessionEnding_ = false; // the user has answered the question for the session's end
};

} // namespace tessaly
