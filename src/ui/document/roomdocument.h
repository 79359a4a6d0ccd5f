#pragma once

#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"
#include "core/slots/slotpatch.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tessaly {

class GestureStep;
class RoomCommand;

// A slot's pixels within a rectangle of its picture, as a change leaves them.
struct SlotPixels {
    PartSlot slot = 0;
    SlotPatch after;
};

// A slot's new picture, as one of the pictures a step changes together.
struct SlotPictureChange {
    PartSlot slot = 0;
    SlotPicture picture;
};

// The room's three texts, in the order of their fields.
enum class RoomText { Name, Comment, Copyright };
inline constexpr RoomText AllRoomTexts[] = {RoomText::Name, RoomText::Comment, RoomText::Copyright};
std::string& TextOf(RoomTexts& texts, RoomText which);
const std::string& TextOf(const RoomTexts& texts, RoomText which);

// The room the editor holds: its forty pictures and three texts (bytes, with the encoding
// they are shown and edited in), the file it came from or was last saved to (none for
// the built-in room), and the history of every change since, whose clean state says
// whether anything changed. Every change goes through it, and it tells what changed, so
// that the windows showing the room are views of it that hold no copy of their own.
//
// A change that fails (too many pixels, no memory) leaves the room, the history and the
// changed mark as they were: each change, however many parts it has, is prepared whole
// before anything changes, and the changing itself cannot fail.
class RoomDocument : public QObject {
    Q_OBJECT

  public:
    // The history's memory bound: the oldest steps are dropped beyond it.
    static constexpr std::size_t DefaultByteLimit = std::size_t{64} << 20;

    // The built-in room, with no file.
    explicit RoomDocument(QObject* parent);
    // Tells no view of its end: the history it drops would report the room as unchanged
    // while the rest of the document is already gone.
    ~RoomDocument() override;

    const RoomPackage& Room() const { return Held(); }
    const SlotPicture& Picture(PartSlot slot) const { return Held().pictures[slot]; }
    const std::string& Text(RoomText which) const { return TextOf(room_.texts, which); }
    // The encoding the texts are shown and edited in; choosing another changes no byte.
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding encoding);

    QUndoStack& History() { return history_; }
    // The file's full path; empty for the built-in room.
    const QString& FilePath() const { return filePath_; }
    bool IsChanged() const { return !history_.isClean(); }

    // A new picture for the slot as a step named name, which keeps only the rectangle
    // that changed when the picture keeps its size and colours. Changes of one gesture
    // (a number from NewGesture, 0 for none) to one slot merge into one step. An equal
    // picture makes none. Throws PlatformError when the room's pictures would hold more
    // pixels than a package may (the room could not be saved and opened again).
    void ChangePicture(PartSlot slot, SlotPicture picture, const QString& name, int gesture = 0);
    // New pictures for slots (each at most once) as one step named name, which keeps of
    // each slot only what ChangePicture would; none when every picture is equal. Throws as
    // ChangePicture does, and std::invalid_argument for a slot named twice.
    void ChangePictures(std::vector<SlotPictureChange> changes, const QString& name);
    // New pixels for slots (each at most once) within rectangles of their pictures, which
    // keep their frames, as one step named name that keeps only those rectangles. Changes
    // of one gesture merge into one step, however many slots they touch, each slot's
    // rectangle growing to hold them. Pixels equal to those held make none. Throws
    // std::invalid_argument for a rectangle outside its picture, pixels that do not fill
    // it or a slot named twice.
    void ChangePixels(std::vector<SlotPixels> changes, const QString& name, int gesture = 0);
    int NewGesture() { return ++lastGesture_; }
    // A new text as a step; typing into one text merges into one step until another step
    // comes between. An equal text makes none.
    void ChangeText(RoomText which, std::string text, const QString& name, bool typing = false);
    // The texts and pictures of another room, as one step; none when the room is equal.
    void ChangeRoom(RoomPackage room, const QString& name);
    // A room just read from the file (empty: the built-in room), with its encoding: no
    // history, no change.
    void Reset(RoomPackage room, const QString& filePath, TextEncoding encoding);
    // The room was just written to the file: no change since.
    void Saved(const QString& filePath);
    void SetByteLimit(std::size_t bytes) { byteLimit_ = bytes; }

    // For the steps of the history: the changes themselves, which cannot fail.
    void PutPatch(PartSlot slot, const SlotPatch& patch);
    void SwapPicture(PartSlot slot, SlotPicture& picture);
    void SwapText(RoomText which, std::string& text);

  signals:
    // A slot's picture changed within the rectangle (in the picture's pixels).
    void SlotChanged(PartSlot slot, QRect changed);
    void TextChanged(RoomText which);
    // The whole room was replaced (Open, New) or its encoding changed.
    void RoomReplaced();
    // The file or the changed state changed.
    void StateChanged();

  private:
    // The room, its built-in pictures decoded when first asked for: an editor started
    // with a package never needs them.
    RoomPackage& Held() const;
    // The last step, when the gesture goes on in it.
    GestureStep* GestureToContinue(int gesture);
    std::unique_ptr<RoomCommand> PictureStep(PartSlot slot, SlotPicture picture,
                                             const QString& name);
    // The steps and the slots' new pictures as one step, once the pictures are known to
    // fit in a package.
    void PushTogether(std::vector<std::unique_ptr<RoomCommand>> steps,
                      std::vector<SlotPictureChange> changes, const QString& name);
    void CheckChanges(const std::vector<SlotPixels>& changes) const;
    void CheckPixels(PartSlot slot, const SlotPicture& picture) const;
    void Push(std::unique_ptr<RoomCommand> step);
    void DropOldestSteps();

    mutable RoomPackage room_;
    mutable bool builtInPending_ = true;
    TextEncoding encoding_ = TextEncoding::Utf8;
    QUndoStack history_;
    QString filePath_;
    std::size_t byteLimit_ = DefaultByteLimit;
    int lastGesture_ = 0;
};

} // namespace tessaly
