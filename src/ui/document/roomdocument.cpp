/*
 * Holds the editor's room and sends every edit through a QUndoStack. Each public change method
 * first checks its input and the package's pixel total, then builds a whole-picture swap, a
 * rectangle patch, a text swap or a group of these, and hands it to Push. Steps change the room by
 * calling back PutPatch, SwapPicture and SwapText, each of which signals what changed. After each
 * push or continued gesture, DropOldestSteps trims the history to the byte limit by rebuilding the
 * stack from the kept steps, keeping its clean point where it can.
 */
#include "ui/document/roomdocument.h"

#include "core/art/builtinpictures.h"
#include "core/base/platformerror.h"
#include "ui/document/roomcommands.h"

#include <iterator>
#include <stdexcept>

namespace tessaly {
namespace {

// Casts every command to RoomCommand. That holds for the commands Push and DropOldestSteps put in;
// the const_cast lets a const stack hand out a step that can be changed.
RoomCommand& StepAt(const QUndoStack& history, int index) {
    return *static_cast<RoomCommand*>(const_cast<QUndoCommand*>(history.command(index)));
}

QRect ToQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

QRect WholeOf(const SlotPicture& picture) {
    return {0, 0, picture.width, picture.height};
}

// Widening before the multiply keeps large sizes from overflowing int: 50000 by 50000 is 2.5e9,
// past a 32-bit int.
std::int64_t PixelsOf(const SlotPicture& picture) {
    return std::int64_t{picture.width} * picture.height;
}

// A room of more pixels than a package may hold could not be saved and opened again.
void RefuseTooManyPixels(std::int64_t pixels) {
    if (pixels > MaxPackagePixels) {
        throw PlatformError("The picture is too large for the room: " +
                            PackagePixelsProblem(pixels));
    }
}

} // namespace

std::string& TextOf(RoomTexts& texts, RoomText which) {
    switch (which) {
    case RoomText::Name:
        return texts.name;
    case RoomText::Comment:
        return texts.comment;
    case RoomText::Copyright:
        break;
    }
    return texts.copyright;
}

const std::string& TextOf(const RoomTexts& texts, RoomText which) {
    // The cast only picks the non-const overload; nothing is written, and the reference goes back
    // as const.
    return TextOf(const_cast<RoomTexts&>(texts), which);
}

RoomDocument::RoomDocument(QObject* parent) : QObject(parent) {
    // Forwarding cleanChanged tells views when IsChanged flips, for example when an undo returns
    // to the saved point.
    connect(&history_, &QUndoStack::cleanChanged, this, &RoomDocument::StateChanged);
}

RoomPackage& RoomDocument::Held() const {
    // Held is const but fills the mutable room on first use. Reset clears the flag so a loaded
    // package is never overwritten by built-in pictures.
    if (builtInPending_) {
        room_.pictures = BuiltInPictures();
        builtInPending_ = false;
    }
    return room_;
}

RoomDocument::~RoomDocument() {
    // The block lasts while history_ is destroyed, which happens after this body runs.
    history_.blockSignals(true);
}

void RoomDocument::SetEncoding(TextEncoding encoding) {
    encoding_ = encoding;
    emit RoomReplaced();
}

void RoomDocument::CheckPixels(PartSlot slot, const SlotPicture& picture) const {
    std::int64_t pixels = PixelsOf(picture);
    // The new picture replaces the slot's current one in the total. If slot 3 gets 100x50 (5000
    // pixels) and the other slots hold 20000, then 25000 is checked.
    for (PartSlot other = 0; other < SlotCount; ++other) {
        pixels += other == slot ? 0 : PixelsOf(Picture(other));
    }
    RefuseTooManyPixels(pixels);
}

std::unique_ptr<RoomCommand> RoomDocument::PictureStep(PartSlot slot, SlotPicture picture,
                                                       const QString& name) {
    const SlotPicture& held = Picture(slot);
    // A change of size or colours keeps the whole picture; otherwise only the differing rectangle
    // is kept, as a before and after patch.
    if (!SameFrame(held, picture)) {
        return std::make_unique<SlotPictureStep>(*this, slot, std::move(picture), name);
    }
    const PixelRect changed = ChangedRect(held, picture);
    if (changed.Empty()) {
        return nullptr;
    }
    return std::make_unique<SlotPatchStep>(*this, slot, TakePatch(held, changed),
                                           TakePatch(picture, changed), name);
}

void RoomDocument::ChangePicture(PartSlot slot, SlotPicture picture, const QString& name,
                                 int gesture) {
    // The check comes before any step is built, so a refused picture leaves the room and the
    // history untouched.
    CheckPixels(slot, picture);
    const SlotPicture& held = Picture(slot);
    if (!SameFrame(held, picture)) {
        Push(std::make_unique<SlotPictureStep>(*this, slot, std::move(picture), name));
        return;
    }
    const PixelRect changed = ChangedRect(held, picture);
    if (!changed.Empty()) {
        std::vector<SlotPixels> change;
        change.push_back({slot, TakePatch(picture, changed)});
        // A same-frame change goes through ChangePixels so it can merge into a gesture already on
        // top of the history.
        ChangePixels(std::move(change), name, gesture);
    }
}

void RoomDocument::ChangePictures(std::vector<SlotPictureChange> changes, const QString& name) {
    PushTogether({}, std::move(changes), name);
}

void RoomDocument::PushTogether(std::vector<std::unique_ptr<RoomCommand>> steps,
                                std::vector<SlotPictureChange> changes, const QString& name) {
    std::vector<bool> named(SlotCount, false);
    std::int64_t pixels = 0;
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        pixels += PixelsOf(Picture(slot));
    }
    for (const SlotPictureChange& change : changes) {
        if (change.slot < 0 || change.slot >= SlotCount || named[change.slot]) {
            throw std::invalid_argument("a change names no slot or one slot twice");
        }
        named[change.slot] = true;
        // The running total swaps the slot's old size for its new one: a slot going from 10x10 to
        // 20x20 adds 300.
        pixels += PixelsOf(change.picture) - PixelsOf(Picture(change.slot));
    }
    // One check for the whole set, made before any step exists, so a refusal never leaves a
    // partial group.
    RefuseTooManyPixels(pixels);
    for (SlotPictureChange& change : changes) {
        // Equal pictures give a null step and are skipped, so when all are equal and no text steps
        // came in, nothing is pushed.
        if (auto step = PictureStep(change.slot, std::move(change.picture), name)) {
            steps.push_back(std::move(step));
        }
    }
    if (!steps.empty()) {
        Push(std::make_unique<RoomChanges>(std::move(steps), name));
    }
}

void RoomDocument::CheckChanges(const std::vector<SlotPixels>& changes) const {
    std::vector<bool> named(SlotCount, false);
    for (const SlotPixels& change : changes) {
        if (change.slot < 0 || change.slot >= SlotCount || named[change.slot]) {
            throw std::invalid_argument("a change names no slot or one slot twice");
        }
        named[change.slot] = true;
        const SlotPicture& held = Picture(change.slot);
        const PixelRect& rect = change.after.rect;
        // The rectangle must lie inside the slot's current picture, and the pixel count must equal
        // its area.
        if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
            rect.x + rect.width > held.width || rect.y + rect.height > held.height ||
            change.after.pixels.size() != rect.Area()) {
            throw std::invalid_argument("a change's pixels do not fill a rectangle of its slot");
        }
    }
}

void RoomDocument::ChangePixels(std::vector<SlotPixels> changes, const QString& name, int gesture) {
    CheckChanges(changes);
    std::vector<std::unique_ptr<SlotPatchStep>> steps;
    for (SlotPixels& change : changes) {
        // The before-patch is read from the same rectangle of the held picture. Unchanged pixels
        // make no step.
        SlotPatch before = TakePatch(Picture(change.slot), change.after.rect);
        if (before.pixels != change.after.pixels) {
            steps.push_back(std::make_unique<SlotPatchStep>(*this, change.slot, std::move(before),
                                                            std::move(change.after), name));
        }
    }
    if (steps.empty()) {
        return;
    }
    // A continued gesture grows the top step instead of pushing one, so only the trim is needed.
    if (GestureStep* last = GestureToContinue(gesture)) {
        last->Continue(std::move(steps));
        DropOldestSteps();
        return;
    }
    // A single step outside a gesture is pushed bare, without a group around it.
    if (gesture == 0 && steps.size() == 1) {
        Push(std::move(steps.front()));
        return;
    }
    std::vector<std::unique_ptr<RoomCommand>> held(std::make_move_iterator(steps.begin()),
                                                   std::make_move_iterator(steps.end()));
    if (gesture == 0) {
        Push(std::make_unique<RoomChanges>(std::move(held), name));
    } else {
        // The gesture number lets later calls find and continue this step.
        Push(std::make_unique<GestureStep>(std::move(held), name, gesture));
    }
}

GestureStep* RoomDocument::GestureToContinue(int gesture) {
    const int top = history_.index();
    // No merge into an empty history, over redoable steps, or into the clean point. After a save,
    // index equals cleanIndex, and merging would change the saved state while the stack still
    // reported it clean.
    if (top == 0 || top != history_.count() || top == history_.cleanIndex()) {
        return nullptr;
    }
    auto* last = dynamic_cast<GestureStep*>(&StepAt(history_, top - 1));
    return last && last->Continues(gesture) ? last : nullptr;
}

void RoomDocument::ChangeText(RoomText which, std::string text, const QString& name, bool typing) {
    if (text != Text(which)) {
        Push(std::make_unique<TextStep>(*this, which, std::move(text), name, typing));
    }
}

void RoomDocument::ChangeRoom(RoomPackage room, const QString& name) {
    std::vector<std::unique_ptr<RoomCommand>> steps;
    for (RoomText which : AllRoomTexts) {
        // The text is moved out of the room, which was taken by value.
        if (TextOf(room.texts, which) != Text(which)) {
            steps.push_back(std::make_unique<TextStep>(
                *this, which, std::move(TextOf(room.texts, which)), name, false));
        }
    }
    std::vector<SlotPictureChange> pictures;
    pictures.reserve(SlotCount);
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        // Every slot is listed; PushTogether drops the equal ones, so an equal room pushes
        // nothing.
        pictures.push_back({slot, std::move(room.pictures[slot])});
    }
    PushTogether(std::move(steps), std::move(pictures), name);
}

void RoomDocument::Reset(RoomPackage room, const QString& filePath, TextEncoding encoding) {
    // Clearing the history first drops steps that refer to the old room.
    history_.clear();
    room_ = std::move(room);
    builtInPending_ = false;
    encoding_ = encoding;
    filePath_ = filePath;
    emit RoomReplaced();
    emit StateChanged();
}

void RoomDocument::Saved(const QString& filePath) {
    history_.setClean();
    filePath_ = filePath;
    emit StateChanged();
}

void RoomDocument::PutPatch(PartSlot slot, const SlotPatch& patch) {
    ApplyPatch(Held().pictures[slot], patch);
    emit SlotChanged(slot, ToQRect(patch.rect));
}

void RoomDocument::SwapPicture(PartSlot slot, SlotPicture& picture) {
    std::swap(Held().pictures[slot], picture);
    // The rectangle comes from the new picture; the old one is now in picture, for the step to
    // swap back.
    emit SlotChanged(slot, WholeOf(room_.pictures[slot]));
}

void RoomDocument::SwapText(RoomText which, std::string& text) {
    std::swap(TextOf(room_.texts, which), text);
    emit TextChanged(which);
}

// A step that the history could not take (no memory for its list) is undone, so that
// the room stays as it was; one it took stays, with the room as it made it. (A step that
// may merge is the history's to delete once it merged.)
void RoomDocument::Push(std::unique_ptr<RoomCommand> step) {
    RoomCommand* pushed = step.get();
    // Qt tries merging only for ids other than -1. A step that may merge can be deleted by the
    // stack, so it must not be touched after a failure.
    const bool mayMerge = pushed->id() != -1;
    try {
        history_.push(step.release());
    } catch (...) {
        const int top = history_.index();
        // The step is freed here only when the stack did not take it; if it already ran, it is
        // undone first so the room stays as it was.
        if (!mayMerge && (top == 0 || history_.command(top - 1) != pushed)) {
            if (pushed->IsDone()) {
                pushed->undo();
            }
            delete pushed;
        }
        throw;
    }
    DropOldestSteps();
}

// A QUndoStack cannot drop its oldest steps once it holds any, so the history is built
// again from the steps kept. Right after a push there is nothing to redo: every kept
// step is done, and pushing it again changes nothing in the room.
void RoomDocument::DropOldestSteps() {
    const int count = history_.count();
    std::size_t bytes = 0;
    int keepFrom = count;
    // Sums from the newest step back while within the limit. With a limit of 100 and sizes 50, 40,
    // 30 (oldest first), 30 and 40 fit, and 50 would make 120, so keepFrom is 1.
    while (keepFrom > 0 && bytes + StepAt(history_, keepFrom - 1).Bytes() <= byteLimit_) {
        bytes += StepAt(history_, --keepFrom).Bytes();
    }
    // The newest step always stays, even when it alone is over the limit.
    keepFrom = std::min(keepFrom, count - 1);
    if (keepFrom <= 0) {
        return;
    }
    const int clean = history_.cleanIndex();
    std::vector<std::unique_ptr<RoomCommand>> kept;
    for (int i = keepFrom; i < count; ++i) {
        // Each kept step is moved out before clear deletes the originals.
        kept.push_back(StepAt(history_, i).Moved());
    }
    // Blocking signals hides the clean flips the rebuild passes through.
    const QSignalBlocker quiet(history_);
    history_.clear();
    if (clean < keepFrom) {
        history_.resetClean(); // the unchanged room is no longer in reach
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Rebuilt index i stands for old index keepFrom plus i. With keepFrom 2 and clean 3,
        // setClean runs after one step is pushed, which matches old index 3.
        if (keepFrom + static_cast<int>(i) == clean) {
            history_.setClean();
        }
        history_.push(kept[i].release());
    }
    // A clean point at the top is never reached inside the loop, so it is set once all steps are
    // back.
    if (clean == count) {
        history_.setClean();
    }
}

} // namespace tessaly
