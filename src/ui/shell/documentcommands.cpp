/*
 * The main window's document commands. WatchDocument connects the document's signals to the title,
 * the slot images and the text fields' undo histories. Commands reach the document as named undo
 * steps built from their plain menu captions. MayDropChanges is the save, discard or cancel
 * question that guards opening a dropped package and closing the window, and that answers the
 * session's end. KeepForRecovery must create Recovery before MayDropChanges, SessionMayEnd or
 * OfferRecoveredRooms use it. OfferRecoveredRooms offers rooms left by an earlier run one at a
 * time.
 */
#include "core/art/builtinpictures.h"
#include "core/base/platformerror.h"
#include "core/i18n/languagelines.h"
#include "ui/document/roomdocument.h"
#include "ui/document/roomrecovery.h"
#include "ui/shell/captions.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/textfieldhistory.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

namespace tessaly {
namespace {

// The only file type taken by drag and drop.
const QString PackageExtension = QStringLiteral(".pac");

// The room's file name, or the built-in room's when it has no file.
QString RoomCaption(const TextList& labels, const QString& path) {
    // An empty path means the room has no file on disk; otherwise the folder is dropped and only
    // the name is shown.
    return path.isEmpty() ? Wide(AddedLineText(labels, LabelLine::BuiltInRoom))
                          : QFileInfo(path).fileName();
}

// When a left room was kept: the time, with the date when not today.
QString KeptTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // The kept time is turned into local time before it is compared with today's local date, so
    // that it lands on the right day; a room kept today shows only hours and minutes.
    return local.toString(local.date() == QDate::currentDate()
                              ? QStringLiteral("HH:mm")
                              : QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

void TMainForm::WatchDocument() {
    connect(Document, &RoomDocument::StateChanged, this, &TMainForm::ShowDocumentTitle);
    connect(Document, &RoomDocument::SlotChanged, this,
            [this](PartSlot slot, QRect changed) { SlotImages[slot]->Changed(changed); });
    connect(Document, &RoomDocument::RoomReplaced, this, [this] {
        for (SlotImage* image : SlotImages) {
            image->Changed(SlotImage::AllPixels);
        }
    });
    // Each text field is paired with the document text it edits and with the label line that names
    // it in its undo steps.
    const std::tuple<RoomTextField*, RoomText, long> fields[] = {
        {RoomName, RoomText::Name, LabelLine::NameLabel},
        {Comment, RoomText::Comment, LabelLine::ComLabel},
        {Copyright, RoomText::Copyright, LabelLine::CopyLabel},
    };
    for (const auto& [field, which, label] : fields) {
        new TextFieldHistory(*field, which, *Document, [this, label = label] {
            // The label line is read at each call, so step names follow the language that is
            // current when the step is made.
            return PlainCaption(Wide(LabelTexts.Line(label)));
        });
    }
}

void TMainForm::ShowDocumentTitle() {
    const QString name = RoomCaption(LabelTexts, Document->FilePath());
    const QString mark = Document->IsChanged() ? QStringLiteral("*") : QString();
    // With a file named "castle.pac" and changes, the title reads "castle.pac* - " followed by the
    // title line.
    setWindowTitle(name + mark + QStringLiteral(" - ") + Wide(LabelTexts.Line(LabelLine::Title)));
}

QString TMainForm::PlainCommandCaption(const MainCommand& command) const {
    return PlainCaption(Wide(CommandCaption(MenuTexts, command)));
}

QString TMainForm::SlotStepName(PartSlot slot, const MainCommand& command) const {
    // The plain command caption is followed by the slot's component name in brackets, so the undo
    // step tells which slot changed.
    return PlainCommandCaption(command) + QStringLiteral(" (") +
           QString::fromLatin1(SlotCatalogue(slot).component) + QLatin1Char(')');
}

void TMainForm::ChangeSlotPicture(PartSlot slot, SlotPicture picture, const MainCommand& command) {
    Document->ChangePicture(slot, std::move(picture), SlotStepName(slot, command));
}

void TMainForm::ChangePartAndMask(PartSlot part, PartAndMask pictures, const MainCommand& command) {
    std::vector<SlotPictureChange> changes;
    // Part and mask go to the document as one list under one name, so they form a single undo
    // step.
    changes.push_back({part, std::move(pictures.part)});
    changes.push_back({MaskOf(part), std::move(pictures.mask)});
    Document->ChangePictures(std::move(changes), SlotStepName(part, command));
}

void TMainForm::ChangeRoom(RoomPackage room, const MainCommand& command) {
    Document->ChangeRoom(std::move(room), PlainCommandCaption(command));
}

bool TMainForm::MayDropChanges() {
    if (!Document->IsChanged()) {
        return true;
    }
    const QString room = RoomCaption(LabelTexts, Document->FilePath());
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::SaveButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::DiscardButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::CancelButton))};
    // The last button (Cancel) also answers Escape and the close box, and these fall to the
    // default case.
    switch (desktop_.AskChoice(this, ApplicationTitle(),
                               FilledCaption(MessageTexts, MessageLine::SaveChanges, room),
                               buttons)) {
    case 0:
        // The room is dropped only if saving succeeded; a save that does not happen keeps it.
        return SaveRoom();
    case 1:
        // Discarding also drops the recovery copy, so the next start does not offer changes the
        // author chose to lose.
        Recovery->Discard();
        return true;
    default:
        return false;
    }
}

void TMainForm::KeepForRecovery() {
    Recovery = new RoomRecovery(*Document, RoomRecovery::DefaultFolder(), ProgramDir, this);
    // A failed recovery write is reported as a message with the error's text; the room stays open
    // and editing goes on.
    Recovery->onWriteFailure = [this](const std::exception& error) {
        ShowMessageText(AddedLineText(MessageTexts, MessageLine::RecoveryNotWritten) + "\n" +
                        Narrow(ErrorText(error)));
    };
}

void TMainForm::OfferRecoveredRooms() {
    for (const std::unique_ptr<LeftRoom>& left : Recovery->TakeLeftRooms()) {
        // The first room recovered becomes the open document, so the rooms after it are not
        // offered in this run.
        if (OfferRecoveredRoom(*left)) {
            return;
        }
    }
}

// The room is read before the question, so that only a room that can come back is offered.
// Recovered, it keeps its file name and is marked changed, with no step to undo.
bool TMainForm::OfferRecoveredRoom(LeftRoom& left) {
    RoomPackage room;
    try {
        room = left.Read();
    } catch (const PlatformError& error) {
        const std::string line = AddedLineText(MessageTexts, MessageLine::RecoveryDamaged);
        ShowMessageText(FillLine(line, Narrow(left.PackagePath())) + "\n" +
                        Narrow(ErrorText(error)));
        // A room that cannot be read is reported and removed without a question, and the next one
        // is offered.
        left.Remove();
        return false;
    }
    const std::string question = FillLines(
        AddedLineText(MessageTexts, MessageLine::RecoverRoom),
        {Narrow(RoomCaption(LabelTexts, left.FilePath())), Narrow(KeptTime(left.Time()))});
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::RecoverButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::DiscardButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::LaterButton))};
    switch (desktop_.AskChoice(this, ApplicationTitle(), Wide(question), buttons)) {
    case 0:
        Document->Reset(std::move(room), left.FilePath(), left.Encoding());
        Document->History().resetClean();
        // Removed only after Reset has returned, so a room whose reset fails stays on disk.
        left.Remove();
        return true;
    case 1:
        left.Remove();
        return false;
    default:
        // Later leaves the room in place, and the loop goes on to the next one.
        return false;
    }
}

void TMainForm::OpenPackageFile(const std::string& path) {
    if (MayDropChanges()) {
        ReadRoomPackage(path);
    }
}

// Exit, Ctrl+X and the close box.
void TMainForm::closeEvent(QCloseEvent* event) {
    // Set when SessionMayEnd has already had the author's answer, so the close that follows does
    // not ask a second time.
    bool mayClose = sessionEnding_;
    if (!mayClose) {
        // An error raised while asking or saving shows in the error box and leaves mayClose false,
        // so the window stays open.
        RunGuarded(desktop_, this, [&] { mayClose = MayDropChanges(); });
    }
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

// With no time to ask, the changes are kept for the next start rather than lost.
bool TMainForm::SessionMayEnd(bool interactionAllowed) {
    if (!interactionAllowed) {
        Recovery->KeepForNextStart();
        return true;
    }
    bool mayEnd = false;
    RunGuarded(desktop_, this, [&] { mayEnd = MayDropChanges(); });
    // Kept so the closeEvent that the ending session brings closes without asking again.
    sessionEnding_ = mayEnd;
    return mayEnd;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only a package file is accepted; anything else leaves the drag refused.
    if (!DroppedFile(event->mimeData(), PackageExtension).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData(), PackageExtension);
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The path is captured by value, and an error while opening shows in the error box instead of
    // leaving the drop event.
    RunGuarded(desktop_, this, [this, path] { OpenPackageFile(Narrow(path)); });
}

} // namespace tessaly
