/*
 * Undo steps for a room document, built on QUndoCommand. RoomCommand's redo and undo keep a done
 * flag, so a step made by Moved, already applied, is not applied again when pushed; each subclass
 * then only swaps or copies data it holds with the document. Slot patches, whole pictures and
 * texts are the single steps; RoomChanges groups them, and GestureStep lets later changes of one
 * gesture merge into its slot patches.
 */
#include "ui/document/roomcommands.h"

namespace tessaly {
namespace {

// Merge ids: one per text.
constexpr int TextStepIdBase = 1;

// A rough size: the struct, its pixel bytes and its colour table, with no allocator overhead.
std::size_t PictureBytes(const SlotPicture& picture) {
    return sizeof(SlotPicture) + picture.pixels.size() + picture.colourTable.size() * sizeof(Rgb);
}

} // namespace

void RoomCommand::redo() {
    // QUndoStack::push calls redo, so a step already marked done skips Do the first time and only
    // records that it is done.
    if (!done_) {
        Do();
    }
    done_ = true;
}

void RoomCommand::undo() {
    Undo();
    done_ = false;
}

SlotPatchStep::SlotPatchStep(RoomDocument& document, PartSlot slot, SlotPatch before,
                             SlotPatch after, const QString& name)
    : RoomCommand(name), document_(document), slot_(slot), before_(std::move(before)),
      after_(std::move(after)) {}

// The room holds what this step left; outside both rectangles it stays as it is, and
// this step's rectangle before it is older than the later one's.
std::pair<SlotPatch, SlotPatch> SlotPatchStep::Merged(const SlotPatch& before,
                                                      const SlotPatch& after) const {
    const PixelRect united = United(before_.rect, before.rect);
    const SlotPicture& now = document_.Picture(slot_);
    // Both start as the current pixels over the united rectangle, read before the later change is
    // done. The later before is laid first and this step's before_ over it, so where both cover a
    // pixel the older value wins.
    std::pair<SlotPatch, SlotPatch> merged{TakePatch(now, united), TakePatch(now, united)};
    OverlayPatch(merged.first, before);
    OverlayPatch(merged.first, before_);
    OverlayPatch(merged.second, after);
    return merged;
}

void SlotPatchStep::Take(std::pair<SlotPatch, SlotPatch> merged) {
    before_ = std::move(merged.first);
    after_ = std::move(merged.second);
}

std::size_t SlotPatchStep::Bytes() const {
    return sizeof(*this) + before_.pixels.size() + after_.pixels.size();
}

std::unique_ptr<RoomCommand> SlotPatchStep::Moved() {
    auto moved = std::make_unique<SlotPatchStep>(document_, slot_, std::move(before_),
                                                 std::move(after_), text());
    moved->SetDone();
    return moved;
}

SlotPictureStep::SlotPictureStep(RoomDocument& document, PartSlot slot, SlotPicture other,
                                 const QString& name)
    : RoomCommand(name), document_(document), slot_(slot), other_(std::move(other)) {}

std::size_t SlotPictureStep::Bytes() const {
    // Counts the document's current picture too, since undo or redo swaps it into this step.
    return sizeof(*this) + PictureBytes(other_) + PictureBytes(document_.Picture(slot_));
}

std::unique_ptr<RoomCommand> SlotPictureStep::Moved() {
    auto moved = std::make_unique<SlotPictureStep>(document_, slot_, std::move(other_), text());
    moved->SetDone();
    return moved;
}

TextStep::TextStep(RoomDocument& document, RoomText which, std::string other, const QString& name,
                   bool typing)
    : RoomCommand(name), document_(document), which_(which), other_(std::move(other)),
      typing_(typing) {}

int TextStep::id() const {
    // Typing steps share one id per text, so the stack merges them; -1 means the step never
    // merges.
    return typing_ ? TextStepIdBase + static_cast<int>(which_) : -1;
}

// Both steps are done: this one keeps the text before the run, the room holds the text
// after it.
bool TextStep::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const TextStep*>(other);
    if (!later || later->which_ != which_) {
        return false;
    }
    // The stack has already done the later step, so the room holds the text after the run while
    // other_ still holds the text before it; when both are equal the run changed nothing and the
    // step is marked obsolete for the stack to drop.
    setObsolete(other_ == document_.Text(which_));
    return true;
}

std::size_t TextStep::Bytes() const {
    return sizeof(*this) + other_.size() + document_.Text(which_).size();
}

std::unique_ptr<RoomCommand> TextStep::Moved() {
    // Typing false, so the rebuilt step merges with nothing.
    auto moved = std::make_unique<TextStep>(document_, which_, std::move(other_), text(), false);
    moved->SetDone();
    return moved;
}

RoomChanges::RoomChanges(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name)
    : RoomCommand(name), steps_(std::move(steps)) {}

void RoomChanges::Do() {
    for (const auto& step : steps_) {
        step->redo();
    }
}

void RoomChanges::Undo() {
    // Reverse order, so each step is undone on the room as it was right after it, even when two
    // steps touch the same slot or text.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        (*step)->undo();
    }
}

std::size_t RoomChanges::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& step : steps_) {
        bytes += step->Bytes();
    }
    return bytes;
}

std::vector<std::unique_ptr<RoomCommand>> RoomChanges::MovedSteps() {
    std::vector<std::unique_ptr<RoomCommand>> moved;
    for (const auto& step : steps_) {
        moved.push_back(step->Moved());
    }
    return moved;
}

std::unique_ptr<RoomCommand> RoomChanges::Moved() {
    auto changes = std::make_unique<RoomChanges>(MovedSteps(), text());
    changes->SetDone();
    return changes;
}

GestureStep::GestureStep(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name,
                         int gesture)
    : RoomChanges(std::move(steps), name), gesture_(gesture) {}

SlotPatchStep* GestureStep::ChangeOf(PartSlot slot) {
    for (const auto& step : Steps()) {
        auto* patch = static_cast<SlotPatchStep*>(step.get()); // holds nothing else
        if (patch->Slot() == slot) {
            return patch;
        }
    }
    return nullptr;
}

// A change within the rectangle its slot's step holds merges in place; one beyond it
// gets a merged pair of rectangles, made before anything changes.
void GestureStep::Continue(std::vector<std::unique_ptr<SlotPatchStep>> later) {
    // First pass: find each slot's step and build the merged pairs, the part that allocates, while
    // the room is unchanged, as Merged must read the pixels before the later change.
    std::vector<SlotPatchStep*> into;
    std::vector<std::pair<SlotPatch, SlotPatch>> merged;
    into.reserve(later.size());
    merged.reserve(later.size());
    std::size_t added = 0;
    for (const auto& step : later) {
        into.push_back(ChangeOf(step->Slot()));
        if (!into.back()) {
            ++added;
        } else if (!into.back()->Holds(step->Before().rect)) {
            merged.push_back(into.back()->Merged(step->Before(), step->After()));
        }
    }
    // With the room reserved, push_back below does not allocate, so the second pass only moves and
    // copies.
    Steps().reserve(Steps().size() + added);
    auto next = merged.begin();
    for (std::size_t i = 0; i < later.size(); ++i) {
        // Each later step is done first, so its pixels after are in the room whether it is kept or
        // merged.
        later[i]->redo();
        if (!into[i]) {
            Steps().push_back(std::move(later[i]));
        } else if (into[i]->Holds(later[i]->Before().rect)) {
            into[i]->TakeWithin(later[i]->After());
        } else {
            // The pairs were made in this same order under the same Holds test, so next reaches
            // this slot's pair in turn.
            into[i]->Take(std::move(*next++));
        }
    }
}

std::unique_ptr<RoomCommand> GestureStep::Moved() {
    auto changes = std::make_unique<GestureStep>(MovedSteps(), text(), gesture_);
    changes->SetDone();
    return changes;
}

} // namespace tessaly
