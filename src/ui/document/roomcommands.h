#pragma once

#include "core/slots/catalogue.h"
#include "core/slots/slotpatch.h"
#include "ui/document/roomdocument.h"

#include <QUndoCommand>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tessaly {

// A step of the room's history. A new step is made whole before it is pushed, and the
// push does it; undoing and doing it again cannot fail, as every step only swaps or
// copies what it already holds. Moved() hands the step's data to a new step that counts
// as done and merges with nothing, so that the history can be rebuilt without its oldest
// steps.
class RoomCommand : public QUndoCommand {
  public:
    using QUndoCommand::QUndoCommand;
    void undo() final;
    void redo() final;
    // The memory the step holds.
    virtual std::size_t Bytes() const = 0;
    virtual std::unique_ptr<RoomCommand> Moved() = 0;
    bool IsDone() const { return done_; }

  protected:
    virtual void Do() = 0;
    virtual void Undo() = 0;
    // Made by Moved(): the room already holds what the step did.
    void SetDone() { done_ = true; }

  private:
    bool done_ = false;
};

// A slot's pixels changed within a rectangle: that rectangle before and after. A later
// change to the slot may merge in, the rectangle growing to hold both: the merged
// rectangles are made before anything changes (Merged), and handed over once the change
// is done (Take), which cannot fail.
class SlotPatchStep : public RoomCommand {
  public:
    SlotPatchStep(RoomDocument& document, PartSlot slot, SlotPatch before, SlotPatch after,
                  const QString& name);

    PartSlot Slot() const { return slot_; }
    // This step followed by the later change, as rectangles before and after.
    std::pair<SlotPatch, SlotPatch> Merged(const SlotPatch& before, const SlotPatch& after) const;
    void Take(std::pair<SlotPatch, SlotPatch> merged);
    // Whether the rectangle lies within this step's, so that a later change there merges
    // in place (TakeWithin), which cannot fail: the pixels before stay this step's.
    bool Holds(const PixelRect& rect) const { return United(before_.rect, rect) == before_.rect; }
    void TakeWithin(const SlotPatch& after) { OverlayPatch(after_, after); }
    const SlotPatch& Before() const { return before_; }
    const SlotPatch& After() const { return after_; }
    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  protected:
    void Do() override { document_.PutPatch(slot_, after_); }
    void Undo() override { document_.PutPatch(slot_, before_); }

  private:
    RoomDocument& document_;
    PartSlot slot_;
    SlotPatch before_;
    SlotPatch after_;
};

// A slot's picture replaced by one of another size or colours: the step holds the picture
// the slot does not, and swaps it in.
class SlotPictureStep : public RoomCommand {
  public:
    SlotPictureStep(RoomDocument& document, PartSlot slot, SlotPicture other, const QString& name);

    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  protected:
    void Do() override { document_.SwapPicture(slot_, other_); }
    void Undo() override { document_.SwapPicture(slot_, other_); }

  private:
    RoomDocument& document_;
    PartSlot slot_;
    SlotPicture other_;
};

// A text replaced: the step holds the text the room does not. Typing into one text merges
// into one step until another step comes between.
class TextStep : public RoomCommand {
  public:
    TextStep(RoomDocument& document, RoomText which, std::string other, const QString& name,
             bool typing);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  protected:
    void Do() override { document_.SwapText(which_, other_); }
    void Undo() override { document_.SwapText(which_, other_); }

  private:
    RoomDocument& document_;
    RoomText which_;
    std::string other_;
    bool typing_;
};

// Changes made together as one step (another room taken, a folder of pictures
// imported): undone in reverse order, done again in order.
class RoomChanges : public RoomCommand {
  public:
    RoomChanges(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name);

    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  protected:
    void Do() override;
    void Undo() override;
    std::vector<std::unique_ptr<RoomCommand>>& Steps() { return steps_; }
    std::vector<std::unique_ptr<RoomCommand>> MovedSteps();

  private:
    std::vector<std::unique_ptr<RoomCommand>> steps_;
};

// The changes of one gesture (a stroke, a fill, a paste) to the pixels of one slot or
// more, a SlotPatchStep each. A later change of the gesture merges in, each slot's
// rectangle growing to hold it; it stays one step even when the history is rebuilt.
class GestureStep : public RoomChanges {
  public:
    GestureStep(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name, int gesture);

    bool Continues(int gesture) const { return gesture > 0 && gesture == gesture_; }
    // Takes in the later changes (at most one per slot), which are not done yet: made
    // whole first, then done, each merged into this step's change of its slot or added.
    void Continue(std::vector<std::unique_ptr<SlotPatchStep>> later);
    std::unique_ptr<RoomCommand> Moved() override;

  private:
    SlotPatchStep* ChangeOf(PartSlot slot);

    int gesture_;
};

} // namespace tessaly
