#pragma once

#include "core/i18n/languagefile.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tessaly {

// The lines of a language set by name, one namespace per list; code names a line by its
// constant, never by its number. A list's first BaseCount lines are its base lines: a
// missing one is an error when it is looked up (TextList::Line). Lines added later come
// after them and fall back to built-in texts (AddedLine).

// MenuTexts: the caption of each menu item, named after the item.
namespace MenuLine {
inline constexpr long FileMenu = 0;
inline constexpr long OpenRoomFile = 1;
inline constexpr long SaveRoomFile = 2;
inline constexpr long ShowCheck = 3;
inline constexpr long Exit = 4;
inline constexpr long Config = 5;
inline constexpr long EditorSet = 6;
inline constexpr long LanguageSet = 7;
inline constexpr long Help = 8;
inline constexpr long Contents = 9;
inline constexpr long About = 10;
inline constexpr long Edit = 11; // the context menu of the pictures from here on
inline constexpr long OpenPFile = 12;
inline constexpr long SavePFile = 13;
inline constexpr long CopyImage = 14;
inline constexpr long CreateMask = 15;
inline constexpr long CopyData = 16;
inline constexpr long BaseCount = 17;
} // namespace MenuLine

// LabelTexts: the font face, the title and the captions of the windows.
namespace LabelLine {
inline constexpr long FontFace = 0; // the face of every window's text
inline constexpr long Title = 1;    // application title, main window, About box's ApName
// The main window's labels, in the order of the window's design.
inline constexpr long WviewLabel = 2;
inline constexpr long DviewLabel = 3;
inline constexpr long DoorLabel = 4;
inline constexpr long BedLabel = 5;
inline constexpr long TBoxLabel = 6;
inline constexpr long TableLabel = 7;
inline constexpr long PostLabel = 8;
inline constexpr long BubbleLabel = 9;
inline constexpr long BathLabel = 10;
inline constexpr long LetterLabel = 11;
inline constexpr long RoomLabel = 12;
inline constexpr long NameLabel = 13;
inline constexpr long ComLabel = 14;
inline constexpr long CopyLabel = 15;
inline constexpr long AboutCaption = 16;
// The Check dialog. Closed and Open serve both the door and the treasure box.
inline constexpr long CheckCaption = 17;
inline constexpr long CheckTimeLabel = 18;
inline constexpr long Daytime = 19;
inline constexpr long Nighttime = 20;
inline constexpr long CheckDoorLabel = 21;
inline constexpr long Closed = 22;
inline constexpr long HalfOpen = 23;
inline constexpr long Open = 24;
inline constexpr long CheckTBoxLabel = 25;
inline constexpr long CheckBedLabel = 26;
inline constexpr long BedDefault = 27;
inline constexpr long Sleeping = 28;
inline constexpr long CheckSaveBtn = 29;
// The image editor setting dialog.
inline constexpr long EditorCaption = 30;
inline constexpr long EditorOpnBtn = 31;
// Message boxes.
inline constexpr long PaletteQuestionCaption = 32;
inline constexpr long MessageCaption = 33;  // every ShowMessageText box
inline constexpr long CheckLaBSetting = 34; // the Check dialog's check box
inline constexpr long BaseCount = 35;
} // namespace LabelLine

// MessageTexts: what each message reports.
namespace MessageLine {
inline constexpr long NoEditorSet = 0;        // Edit while no image editor is set
inline constexpr long ScratchUnopenable = 1;  // the temporary picture file cannot be reopened
inline constexpr long CoreHeader = 2;         // a BMP file with the old 12-byte header
inline constexpr long PictureDepth = 3;       // a part picture not of 8 bits per pixel
inline constexpr long Compressed = 4;         // a compressed BMP file
inline constexpr long PaletteFileMissing = 5; // the palette file cannot be opened
inline constexpr long PaletteQuestion = 6;    // the text of the palette question
inline constexpr long MaskDepth = 7;          // a mask neither of 8 nor of 1 bit per pixel
inline constexpr long CannotOpenFile = 8;     // a file to read or write cannot be opened
inline constexpr long PackageTooShort = 9;    // a room package shorter than its minimum
inline constexpr long OutOfMemory = 10;       // no memory for reading or writing a package
inline constexpr long BaseCount = 11;
} // namespace MessageLine

// A line added after a list's base lines, which sets made before it lack: its index and
// the text used when a set has no such line or an empty one. That text is built-in
// English, or for a platform error the error's fixed text. Every added line is listed in
// docs/language-lines.md.
struct AddedLine {
    long index;
    std::string_view fallback;
};

// The set's text of an added line when the list holds it and it is not empty; else the
// line's fallback. Never throws for a missing line.
std::string AddedLineText(const TextList& list, const AddedLine& line);

// The numbers of the added lines: one list per language file, in the order of the lines.
// The first added line comes right after the list's base lines and each next one right
// after it, so no number is taken twice or skipped. A new line goes at the end of its
// list, before End; a shipped line never moves. The AddedLine constants below take their
// numbers from here, each by its own name.
namespace MenuLine::Number {
enum : long {
    // The open document.
    NewRoomFile = BaseCount,
    SaveFile,
    EditMenu,
    Undo,
    Redo,
    // The package text encoding.
    TextEncodingSet,
    ShiftJisItem,
    Windows1252Item,
    Utf8Item,
    // The author's tools.
    SlotView,
    RecentFiles,
    ExportPictures,
    ImportPictures,
    DitherConversion,
    // The live room.
    ViewMenu,
    LiveRoom,
    End // one past the last added line: the lines a complete set holds
};
} // namespace MenuLine::Number

namespace LabelLine::Number {
enum : long {
    // The open document.
    BuiltInRoom = BaseCount,
    SaveButton,
    DiscardButton,
    CancelButton,
    ReadAgainButton,
    LeaveSlotButton,
    // The package text encoding.
    TextEncodingCaption,
    // The author's tools.
    CheckZoomLabel,
    CheckExportAllBtn,
    CheckExportProgress,
    CheckKeys,
    SlotViewMask,
    SlotViewPixel,
    SlotViewIndex,
    SlotViewDepth,
    SlotViewKeys,
    ConvertButton,
    YesButton,
    NoButton,
    AllPictures,
    // Recovery after a crash.
    RecoverButton,
    LaterButton,
    // Conversion of a large picture.
    ConversionProgress,
    // The live room.
    LiveRoomCaption,
    LiveRoomClick,
    // Drawing.
    DrawPencil,
    DrawLine,
    DrawRectangle,
    DrawFilledRectangle,
    DrawFill,
    DrawEyedropper,
    DrawSelection,
    DrawEraser,
    DrawFlipLeftRight,
    DrawFlipTopBottom,
    DrawSwapColours,
    DrawBrush,
    DrawMaskToo,
    DrawFirstColour,
    DrawSecondColour,
    DrawPalette,
    DrawPaste,
    DrawCut,
    DrawMove,
    DrawFlip,
    DrawKeys,
    // The image editor.
    EditorPngSetting,
    EditorWaiting,
    StopWaitingButton,
    // Transparency.
    PngWithTransparency,
    BmpOnlyButton,
    BmpAndPngButton,
    End
};
} // namespace LabelLine::Number

namespace MessageLine::Number {
enum : long {
    // The platform's error texts and hostile conditions.
    PlatformCannotOpen = BaseCount,
    PlatformCannotCreate,
    PlatformListIndex,
    PlatformJpegError,
    NotABitmap,
    ScratchCannotCreate,
    ScratchNotAFolder,
    ScratchOtherOwner,
    ScratchOpenToOthers,
    HelpViewerMissing,
    NoMemory,
    // The open document.
    SaveChanges,
    EditorReturnedAtOnce,
    EditedPictureKept,
    // The package text encoding.
    CharacterNotInEncoding,
    ReplaceUndecodable,
    // The author's tools.
    ConvertOffer,
    RecentFileMissing,
    ReplaceExportedFiles,
    // Why a file cannot be opened, created or written.
    WithReason,
    ReasonNoSuchFile,
    ReasonIsAFolder,
    ReasonNoPermission,
    ReasonReadOnly,
    ReasonNoSpace,
    ReasonNameTooLong,
    ReasonNotARegularFile,
    CannotWriteFile,
    // Recovery after a crash.
    RecoverRoom,
    RecoveryDamaged,
    RecoveryNotWritten,
    // Nothing lost.
    EditedPictureNotKept,
    // The image editor.
    EditorCommandUnreadable,
    StillWaitingForEditor,
    StoppedWaiting,
    // Transparency.
    CoreHeaderConvertOffer,
    CompressedConvertOffer,
    TransparencyMakesMask,
    ExportWithTransparency,
    End
};
} // namespace MessageLine::Number

// Added message lines: the platform's error texts and hostile conditions (scratch
// folder, files, memory, help).
namespace MessageLine {
// The platform's texts: a set without them shows the fixed texts; %s is the path, the
// list index or the JPEG library's error number.
inline constexpr AddedLine PlatformCannotOpen{Number::PlatformCannotOpen,
                                              "ファイル %s は開けません"};
inline constexpr AddedLine PlatformCannotCreate{Number::PlatformCannotCreate,
                                                "ファイル %s を作成できません"};
inline constexpr AddedLine PlatformListIndex{Number::PlatformListIndex,
                                             "リストのインデックスが範囲を超えています (%s)"};
inline constexpr AddedLine PlatformJpegError{Number::PlatformJpegError, "JPEG エラー #%s"};
// A file chosen for a slot that is not a BMP picture at all; %s is its path.
inline constexpr AddedLine NotABitmap{Number::NotABitmap, "The file %s is not a BMP picture."};
// This user's private temporary folder cannot be used (%s is its path), so the scratch
// files go to a fresh private folder instead.
inline constexpr AddedLine ScratchCannotCreate{
    Number::ScratchCannotCreate,
    "The private temporary folder %s cannot be created. A new private folder is used instead."};
inline constexpr AddedLine ScratchNotAFolder{
    Number::ScratchNotAFolder, "The private temporary folder %s is a link or a file, not a folder. "
                               "A new private folder is used instead."};
inline constexpr AddedLine ScratchOtherOwner{
    Number::ScratchOtherOwner, "The private temporary folder %s belongs to another user. A new "
                               "private folder is used instead."};
inline constexpr AddedLine ScratchOpenToOthers{
    Number::ScratchOpenToOthers,
    "Other users may open the private temporary folder %s. A new private "
    "folder is used instead."};
// Help > Contents when no program can show the page; %s is its path.
inline constexpr AddedLine HelpViewerMissing{Number::HelpViewerMissing,
                                             "No program is set up to show the help page %s."};
// Any command that could not get the memory it needed.
inline constexpr AddedLine NoMemory{Number::NoMemory, "Out of memory"};
} // namespace MessageLine

// Added lines of the open document: File > New and Save, the Edit menu with the history,
// the question before changes are dropped, and edits that come back from the image
// editor.
namespace MenuLine {
inline constexpr AddedLine NewRoomFile{Number::NewRoomFile, "&New"};
inline constexpr AddedLine SaveFile{Number::SaveFile, "&Save"};
inline constexpr AddedLine EditMenu{Number::EditMenu, "&Edit"};
// %s names the step, e.g. "Make mask (BedImage)"; empty when there is none.
inline constexpr AddedLine Undo{Number::Undo, "&Undo %s"};
inline constexpr AddedLine Redo{Number::Redo, "&Redo %s"};
} // namespace MenuLine

namespace LabelLine {
// The window title's name for the room when it came from no file.
inline constexpr AddedLine BuiltInRoom{Number::BuiltInRoom, "Built-in room"};
// The buttons of the question before changes are dropped.
inline constexpr AddedLine SaveButton{Number::SaveButton, "&Save"};
inline constexpr AddedLine DiscardButton{Number::DiscardButton, "&Discard"};
inline constexpr AddedLine CancelButton{Number::CancelButton, "Cancel"};
// The buttons of the question after an image editor that returned at once.
inline constexpr AddedLine ReadAgainButton{Number::ReadAgainButton, "&Read it again"};
inline constexpr AddedLine LeaveSlotButton{Number::LeaveSlotButton, "&Leave the slot"};
} // namespace LabelLine

namespace MessageLine {
// Before the room's changes would be dropped; %s is the file name or the built-in room.
inline constexpr AddedLine SaveChanges{Number::SaveChanges, "%s has changed. Save the changes?"};
// The image editor returned at once and left the picture file as it was; %s is its path.
inline constexpr AddedLine EditorReturnedAtOnce{
    Number::EditorReturnedAtOnce,
    "The image editor returned at once, and the picture file %s has not changed. If the "
    "picture is still open in another window, save it there and then choose Read it again."};
// An edited picture that did not come into its slot is kept; %s is where.
inline constexpr AddedLine EditedPictureKept{Number::EditedPictureKept,
                                             "The edited picture is kept as %s."};
} // namespace MessageLine

// Added lines of the package text encoding (Config > Text encoding).
namespace MenuLine {
inline constexpr AddedLine TextEncodingSet{Number::TextEncodingSet, "&Text encoding"};
inline constexpr AddedLine ShiftJisItem{Number::ShiftJisItem,
                                        "&Shift_JIS (Japanese, code page 932)"};
inline constexpr AddedLine Windows1252Item{Number::Windows1252Item, "&Windows-1252 (Western)"};
inline constexpr AddedLine Utf8Item{Number::Utf8Item, "&UTF-8"};
} // namespace MenuLine
namespace LabelLine {
// The caption of the question before undecodable bytes are replaced.
inline constexpr AddedLine TextEncodingCaption{Number::TextEncodingCaption, "Text encoding"};
} // namespace LabelLine
namespace MessageLine {
// A character typed or pasted that the encoding cannot hold; the first %s is the
// encoding (its menu caption), the second the character.
inline constexpr AddedLine CharacterNotInEncoding{
    Number::CharacterNotInEncoding, "The text encoding %s cannot hold the character \"%s\"."};
// Asked before the first edit of a text holding bytes the encoding cannot read; %s is the
// encoding.
inline constexpr AddedLine ReplaceUndecodable{
    Number::ReplaceUndecodable,
    "This text holds bytes that the text encoding %s cannot read, shown as \xEF\xBF\xBD. Editing "
    "the text replaces them. Edit it?"};
} // namespace MessageLine

// Added label lines of the author's tools (the preview's zoom, keys and export).
namespace LabelLine {
inline constexpr AddedLine CheckZoomLabel{Number::CheckZoomLabel, "zoom"};
inline constexpr AddedLine CheckExportAllBtn{Number::CheckExportAllBtn, "Export all states..."};
// The progress window of that export.
inline constexpr AddedLine CheckExportProgress{Number::CheckExportProgress,
                                               "Writing the 48 states and the contact sheet..."};
// The preview picture's tooltip: the keys that change what it shows.
inline constexpr AddedLine CheckKeys{
    Number::CheckKeys,
    "Alt+N night, Alt+D door, Alt+B treasure box, Alt+S bed, Alt+L letters and bubble, "
    "Page Down / Page Up every state in turn, Ctrl+1 / Ctrl+2 / Ctrl+3 zoom"};
// The slot view: its mask check box, the words of its pixel line and of its header (also
// the slots' tooltips), and the tooltip of its picture.
inline constexpr AddedLine SlotViewMask{Number::SlotViewMask, "show the mask"};
inline constexpr AddedLine SlotViewPixel{Number::SlotViewPixel, "pixel"};
inline constexpr AddedLine SlotViewIndex{Number::SlotViewIndex, "colour index"};
inline constexpr AddedLine SlotViewDepth{Number::SlotViewDepth, "bits per pixel"};
inline constexpr AddedLine SlotViewKeys{Number::SlotViewKeys,
                                        "Ctrl+wheel or + and - zoom from 1x to 8x"};
} // namespace LabelLine

// Added menu lines of the author's tools.
namespace MenuLine {
// The context menu's item that opens the slot view.
inline constexpr AddedLine SlotView{Number::SlotView, "View..."};
} // namespace MenuLine

// Added lines of the author tools: pictures converted into a slot's form, PNG pictures,
// recent files, and all pictures exported to or imported from a folder.
namespace MenuLine {
inline constexpr AddedLine RecentFiles{Number::RecentFiles, "Recent &files"};
inline constexpr AddedLine ExportPictures{Number::ExportPictures,
                                          "&Export all pictures to a folder..."};
inline constexpr AddedLine ImportPictures{Number::ImportPictures,
                                          "&Import all pictures from a folder..."};
inline constexpr AddedLine DitherConversion{Number::DitherConversion, "&Dither converted pictures"};
} // namespace MenuLine
namespace LabelLine {
// The button that converts a picture into the slot's form, and the palette question's
// Yes and No beside it.
inline constexpr AddedLine ConvertButton{Number::ConvertButton, "&Convert"};
inline constexpr AddedLine YesButton{Number::YesButton, "&Yes"};
inline constexpr AddedLine NoButton{Number::NoButton, "&No"};
// The picture dialogs' filter of every picture file that can be loaded.
inline constexpr AddedLine AllPictures{Number::AllPictures, "All pictures"};
} // namespace LabelLine
namespace MessageLine {
// A picture file that is not a BMP file but can be converted; %s is its path.
inline constexpr AddedLine ConvertOffer{
    Number::ConvertOffer,
    "The file %s is not a BMP picture. Convert it into the form of this slot (part pictures "
    "to the room palette, masks to black and white)?"};
// A recent file that is no longer there; %s is its path.
inline constexpr AddedLine RecentFileMissing{
    Number::RecentFileMissing,
    "The file %s is no longer there. It is removed from the recent files."};
// Export all pictures into a folder that holds such files already; %s is the folder.
inline constexpr AddedLine ReplaceExportedFiles{
    Number::ReplaceExportedFiles,
    "The folder %s already holds pictures or texts of a room. Replace them?"};
} // namespace MessageLine

// Added message lines that say why a file cannot be opened, created or written, and the
// message of a package that cannot be written.
namespace MessageLine {
// A text and its reason: the first %s a platform error's text or a file's path, the
// second the reason (one of the lines below, or the C library's words).
inline constexpr AddedLine WithReason{Number::WithReason, "%s: %s"};
inline constexpr AddedLine ReasonNoSuchFile{Number::ReasonNoSuchFile, "no such file or folder"};
inline constexpr AddedLine ReasonIsAFolder{Number::ReasonIsAFolder, "it is a folder"};
inline constexpr AddedLine ReasonNoPermission{Number::ReasonNoPermission, "permission denied"};
inline constexpr AddedLine ReasonReadOnly{Number::ReasonReadOnly, "the file system is read-only"};
inline constexpr AddedLine ReasonNoSpace{Number::ReasonNoSpace, "no space left on the disk"};
inline constexpr AddedLine ReasonNameTooLong{Number::ReasonNameTooLong, "the name is too long"};
inline constexpr AddedLine ReasonNotARegularFile{Number::ReasonNotARegularFile,
                                                 "it is not a regular file"};
// Save and Save As when the package file cannot be written; %s is its path.
inline constexpr AddedLine CannotWriteFile{Number::CannotWriteFile,
                                           "The file %s cannot be written"};
} // namespace MessageLine

// Added lines of recovery: the question at the start after an editor ended without
// removing the room it kept for recovery (a crash), and what goes wrong with those rooms.
namespace LabelLine {
// The buttons of that question, with DiscardButton between them.
inline constexpr AddedLine RecoverButton{Number::RecoverButton, "&Recover"};
inline constexpr AddedLine LaterButton{Number::LaterButton, "&Later"};
} // namespace LabelLine
namespace MessageLine {
// The first %s is the room's file name or the built-in room, the second when it was kept.
inline constexpr AddedLine RecoverRoom{Number::RecoverRoom, "Recover the room %s changed at %s?"};
// A kept room that cannot be read; %s is its file. The reason follows on the next line.
inline constexpr AddedLine RecoveryDamaged{
    Number::RecoveryDamaged, "The room kept for recovery in %s cannot be read. It is removed."};
// The room's changes cannot be written for recovery; the reason follows on the next line.
inline constexpr AddedLine RecoveryNotWritten{
    Number::RecoveryNotWritten, "The changes cannot be kept for recovery after a crash."};
// An edit that did not come into its slot and could not be moved to the kept pictures;
// %s is the scratch file where it stays. The reason follows on the next line.
inline constexpr AddedLine EditedPictureNotKept{
    Number::EditedPictureNotKept,
    "The edited picture cannot be moved to the kept pictures. It stays as %s."};
} // namespace MessageLine

// Added line of a picture's conversion: the caption of its progress window, shown when a
// large picture takes longer than a moment.
namespace LabelLine {
inline constexpr AddedLine ConversionProgress{Number::ConversionProgress,
                                              "Converting the picture..."};
} // namespace LabelLine

// Added lines of the live room: the View menu and its item, the window's title, and the
// line of its picture's tooltip that tells what a click does.
namespace MenuLine {
inline constexpr AddedLine ViewMenu{Number::ViewMenu, "&View"};
inline constexpr AddedLine LiveRoom{Number::LiveRoom, "&Live room"};
} // namespace MenuLine
namespace LabelLine {
inline constexpr AddedLine LiveRoomCaption{Number::LiveRoomCaption, "Live room"};
inline constexpr AddedLine LiveRoomClick{
    Number::LiveRoomClick,
    "Click: the part under the pointer becomes the current slot; Shift+click: its mask"};
} // namespace LabelLine

// Added label lines of drawing in the slot view: the tools (their buttons, tooltips and the
// names of their steps), the palette panel, the check box that paints the mask too, and
// the keys.
namespace LabelLine {
inline constexpr AddedLine DrawPencil{Number::DrawPencil, "Pencil"};
inline constexpr AddedLine DrawLine{Number::DrawLine, "Line"};
inline constexpr AddedLine DrawRectangle{Number::DrawRectangle, "Rectangle"};
inline constexpr AddedLine DrawFilledRectangle{Number::DrawFilledRectangle, "Filled rectangle"};
inline constexpr AddedLine DrawFill{Number::DrawFill, "Fill"};
inline constexpr AddedLine DrawEyedropper{Number::DrawEyedropper, "Eyedropper"};
inline constexpr AddedLine DrawSelection{Number::DrawSelection, "Selection"};
inline constexpr AddedLine DrawEraser{Number::DrawEraser, "Eraser"};
inline constexpr AddedLine DrawFlipLeftRight{Number::DrawFlipLeftRight, "Flip left-right"};
inline constexpr AddedLine DrawFlipTopBottom{Number::DrawFlipTopBottom, "Flip top-bottom"};
inline constexpr AddedLine DrawSwapColours{Number::DrawSwapColours, "Swap colours"};
inline constexpr AddedLine DrawBrush{Number::DrawBrush, "brush"};
inline constexpr AddedLine DrawMaskToo{Number::DrawMaskToo, "Paint the mask too"};
inline constexpr AddedLine DrawFirstColour{Number::DrawFirstColour, "first colour (left button)"};
inline constexpr AddedLine DrawSecondColour{Number::DrawSecondColour,
                                            "second colour (right button)"};
inline constexpr AddedLine DrawPalette{Number::DrawPalette,
                                       "Left click: first colour, right click: second colour"};
inline constexpr AddedLine DrawPaste{Number::DrawPaste, "Paste"};
inline constexpr AddedLine DrawCut{Number::DrawCut, "Cut"};
inline constexpr AddedLine DrawMove{Number::DrawMove, "Move"};
inline constexpr AddedLine DrawFlip{Number::DrawFlip, "Flip"};
inline constexpr AddedLine DrawKeys{
    Number::DrawKeys,
    "B pencil, L line, U rectangle (again: filled), G fill, I eyedropper, M selection, E eraser, X "
    "swap colours, Ctrl+C copy, Ctrl+X cut, Ctrl+V paste, Escape drops the selection; the left "
    "button draws with the first colour, the right button with the second"};
} // namespace LabelLine

// Added lines of the image editor: the hand-over as PNG, a command with arguments and
// the wait while the editor runs.
namespace LabelLine {
// The setting dialog's check box.
inline constexpr AddedLine EditorPngSetting{Number::EditorPngSetting,
                                            "Hand parts over as PNG with transparency"};
// The wait window's text and its button.
inline constexpr AddedLine EditorWaiting{
    Number::EditorWaiting,
    "Waiting for the image editor. Save the picture there and end the editor; the picture "
    "then comes into its slot."};
inline constexpr AddedLine StopWaitingButton{Number::StopWaitingButton, "&Stop waiting"};
} // namespace LabelLine
namespace MessageLine {
// The setting cannot be read as a command; %s is the setting.
inline constexpr AddedLine EditorCommandUnreadable{
    Number::EditorCommandUnreadable,
    "The image editor setting %s names no program, or a quote or a backslash in it is left "
    "open."};
// A close request while the editor runs.
inline constexpr AddedLine StillWaitingForEditor{
    Number::StillWaitingForEditor,
    "Tessaly is waiting for the image editor. End the editor, or choose Stop waiting, before "
    "closing this window."};
// Stop waiting; %s is the picture file, which stays.
inline constexpr AddedLine StoppedWaiting{
    Number::StoppedWaiting,
    "Tessaly no longer waits for the image editor. The picture file stays as %s: save it "
    "under a name of your own in the editor, then load it into the slot."};
} // namespace MessageLine

// Added lines of transparency: a part with its mask as one PNG with transparency, saved
// and exported; a picture with transparency taken in; BMP files that Convert takes in.
namespace LabelLine {
// The save dialog's filter of a part with its mask as one PNG with transparency.
inline constexpr AddedLine PngWithTransparency{Number::PngWithTransparency,
                                               "PNG with transparency"};
// The buttons of the question of Export all pictures, with CancelButton after them.
inline constexpr AddedLine BmpOnlyButton{Number::BmpOnlyButton, "&BMP only"};
inline constexpr AddedLine BmpAndPngButton{Number::BmpAndPngButton, "BMP and &PNG"};
} // namespace LabelLine
namespace MessageLine {
// The offers to convert a BMP file with the old OS/2 header or a compressed one; a set
// without them offers with CoreHeader and Compressed.
inline constexpr AddedLine CoreHeaderConvertOffer{
    Number::CoreHeaderConvertOffer,
    "This BMP file has the old OS/2 header, which is not read as it is. Convert takes the "
    "picture in: choose Convert to load it into this slot."};
inline constexpr AddedLine CompressedConvertOffer{
    Number::CompressedConvertOffer,
    "This BMP file is compressed, which is not read as it is. Convert takes the picture in: "
    "choose Convert to load it into this slot."};
// Below a conversion offer when the picture has transparency and the slot is a part.
inline constexpr AddedLine TransparencyMakesMask{
    Number::TransparencyMakesMask,
    "The picture has transparency: the part's mask is made from it too, covering where the "
    "picture is opaque."};
// Export all pictures, before the files are written.
inline constexpr AddedLine ExportWithTransparency{
    Number::ExportWithTransparency,
    "Write each part with its mask also as one PNG picture with transparency, beside its BMP "
    "files?"};
} // namespace MessageLine

// Every added line of each list, in the order of the numbers. The compiler checks that the
// list is whole and that each line has the number of its place: the list's base count
// plus its position, so none is taken twice, none skipped.
constexpr bool NumberedInTurn(std::span<const AddedLine> lines, long baseCount) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].index != baseCount + static_cast<long>(i) || lines[i].fallback.empty()) {
            return false;
        }
    }
    return true;
}

namespace MenuLine {
inline constexpr std::array<AddedLine, Number::End - BaseCount> AddedLines{
    NewRoomFile,
    SaveFile,
    EditMenu,
    Undo,
    Redo,
    TextEncodingSet,
    ShiftJisItem,
    Windows1252Item,
    Utf8Item,
    SlotView,
    RecentFiles,
    ExportPictures,
    ImportPictures,
    DitherConversion,
    // The live room.
    ViewMenu,
    LiveRoom,
};
static_assert(NumberedInTurn(AddedLines, BaseCount));
} // namespace MenuLine

namespace LabelLine {
inline constexpr std::array<AddedLine, Number::End - BaseCount> AddedLines{
    BuiltInRoom,
    SaveButton,
    DiscardButton,
    CancelButton,
    ReadAgainButton,
    LeaveSlotButton,
    TextEncodingCaption,
    CheckZoomLabel,
    CheckExportAllBtn,
    CheckExportProgress,
    CheckKeys,
    SlotViewMask,
    SlotViewPixel,
    SlotViewIndex,
    SlotViewDepth,
    SlotViewKeys,
    ConvertButton,
    YesButton,
    NoButton,
    AllPictures,
    RecoverButton,
    LaterButton,
    ConversionProgress,
    // The live room.
    LiveRoomCaption,
    LiveRoomClick,
    DrawPencil,
    DrawLine,
    DrawRectangle,
    DrawFilledRectangle,
    DrawFill,
    DrawEyedropper,
    DrawSelection,
    DrawEraser,
    DrawFlipLeftRight,
    DrawFlipTopBottom,
    DrawSwapColours,
    DrawBrush,
    DrawMaskToo,
    DrawFirstColour,
    DrawSecondColour,
    DrawPalette,
    DrawPaste,
    DrawCut,
    DrawMove,
    DrawFlip,
    DrawKeys,
    EditorPngSetting,
    EditorWaiting,
    StopWaitingButton,
    // Transparency.
    PngWithTransparency,
    BmpOnlyButton,
    BmpAndPngButton,
};
static_assert(NumberedInTurn(AddedLines, BaseCount));
} // namespace LabelLine

namespace MessageLine {
inline constexpr std::array<AddedLine, Number::End - BaseCount> AddedLines{
    PlatformCannotOpen,
    PlatformCannotCreate,
    PlatformListIndex,
    PlatformJpegError,
    NotABitmap,
    ScratchCannotCreate,
    ScratchNotAFolder,
    ScratchOtherOwner,
    ScratchOpenToOthers,
    HelpViewerMissing,
    NoMemory,
    SaveChanges,
    EditorReturnedAtOnce,
    EditedPictureKept,
    CharacterNotInEncoding,
    ReplaceUndecodable,
    ConvertOffer,
    RecentFileMissing,
    ReplaceExportedFiles,
    WithReason,
    ReasonNoSuchFile,
    ReasonIsAFolder,
    ReasonNoPermission,
    ReasonReadOnly,
    ReasonNoSpace,
    ReasonNameTooLong,
    ReasonNotARegularFile,
    CannotWriteFile,
    RecoverRoom,
    RecoveryDamaged,
    RecoveryNotWritten,
    EditedPictureNotKept,
    EditorCommandUnreadable,
    StillWaitingForEditor,
    StoppedWaiting,
    // Transparency.
    CoreHeaderConvertOffer,
    CompressedConvertOffer,
    TransparencyMakesMask,
    ExportWithTransparency,
};
static_assert(NumberedInTurn(AddedLines, BaseCount));
} // namespace MessageLine

// The line with its first "%s" replaced by the value: plain text replacement.
std::string FillLine(std::string line, const std::string& value);

// The line with each "%s" in turn replaced by the next value; the values themselves are
// never searched, so a "%s" in a path stays as it is.
std::string FillLines(const std::string& line, std::initializer_list<std::string> values);

// A reason of PlatformError::Reason in the list's words: the added line of its kind, or
// for any other the C library's words. "" for 0.
std::string ReasonText(const TextList& list, int reason);

// The text with its reason after it, by the list's WithReason line; the text alone when
// the reason is 0.
std::string WithReasonText(const TextList& list, const std::string& text, int reason);

} // namespace tessaly
