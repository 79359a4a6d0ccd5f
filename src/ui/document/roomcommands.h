#pragma once

#include "core/slots/slotpicture.h"

#include <QUndoCommand>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tessaly {

class SlotImage;
class TextFieldHistory;

// A step of the room's history. A step is done by the time it is pushed, so its first
// redo does nothing. Moved() hands the step's data to a new step (sealed:
// it merges with nothing) so that the history can be rebuilt without its oldest steps.
class RoomCommand : public QUndoCommand {
  public:
    using QUndoCommand::QUndoCommand;
    // The memory the step holds, roughly.
    virtual std::size_t Bytes() const = 0;
    virtual std::unique_ptr<RoomCommand> Moved() = 0;
};

// A slot's picture replaced by another (already shown when the step is made).
class SlotChange : public RoomCommand {
  public:
    SlotChange(SlotImage& image, SlotPicture before, SlotPicture after, const QString& name);

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  private:
    SlotImage& image_;
    SlotPicture before_;
    SlotPicture after_;
    bool done_ = true;
};

// A text field's text replaced, the text as the field's bytes. Typing in one field
// merges into one step until another step comes between.
class TextEdit : public RoomCommand {
  public:
    TextEdit(TextFieldHistory& field, std::string before, std::string after, const QString& name,
             bool sealed = false);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  private:
    TextFieldHistory& field_;
    std::string before_;
    std::string after_;
    bool sealed_;
    bool done_ = true;
};

// Changes made together as one step (a whole folder of pictures imported): undone in
// reverse order, done again in order.
class RoomChanges : public RoomCommand {
  public:
    RoomChanges(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name);

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override;
    std::unique_ptr<RoomCommand> Moved() override;

  private:
    std::vector<std::unique_ptr<RoomCommand>> steps_;
};

} // namespace tessaly
