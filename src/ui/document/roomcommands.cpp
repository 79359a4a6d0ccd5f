#include "ui/document/roomcommands.h"

#include "ui/document/textfieldhistory.h"
#include "ui/shell/slotimage.h"

namespace tessaly {
namespace {

std::size_t PictureBytes(const SlotPicture& picture) {
    return picture.pixels.size() + picture.colourTable.size() * sizeof(Rgb);
}

// Merge ids of text steps: one per field.
constexpr int TextEditIdBase = 1000;

} // namespace

SlotChange::SlotChange(SlotImage& image, SlotPicture before, SlotPicture after, const QString& name)
    : RoomCommand(name), image_(image), before_(std::move(before)), after_(std::move(after)) {}

// SetPicture leaves the slot as it was when it fails, and so does the step.
void SlotChange::undo() {
    image_.SetPicture(before_);
    done_ = false;
}

void SlotChange::redo() {
    if (!done_) {
        image_.SetPicture(after_);
    }
    done_ = true;
}

std::size_t SlotChange::Bytes() const {
    return PictureBytes(before_) + PictureBytes(after_);
}

std::unique_ptr<RoomCommand> SlotChange::Moved() {
    return std::make_unique<SlotChange>(image_, std::move(before_), std::move(after_), text());
}

TextEdit::TextEdit(TextFieldHistory& field, std::string before, std::string after,
                   const QString& name, bool sealed)
    : RoomCommand(name), field_(field), before_(std::move(before)), after_(std::move(after)),
      sealed_(sealed) {}

void TextEdit::undo() {
    field_.Apply(before_);
    done_ = false;
}

void TextEdit::redo() {
    if (!done_) {
        field_.Apply(after_);
    }
    done_ = true;
}

int TextEdit::id() const {
    return sealed_ ? -1 : TextEditIdBase + field_.Id();
}

bool TextEdit::mergeWith(const QUndoCommand* other) {
    const auto* edit = dynamic_cast<const TextEdit*>(other);
    if (!edit || &edit->field_ != &field_) {
        return false;
    }
    after_ = edit->after_;
    setObsolete(after_ == before_);
    return true;
}

std::size_t TextEdit::Bytes() const {
    return before_.size() + after_.size();
}

std::unique_ptr<RoomCommand> TextEdit::Moved() {
    return std::make_unique<TextEdit>(field_, std::move(before_), std::move(after_), text(), true);
}

RoomChanges::RoomChanges(std::vector<std::unique_ptr<RoomCommand>> steps, const QString& name)
    : RoomCommand(name), steps_(std::move(steps)) {}

void RoomChanges::undo() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        (*step)->undo();
    }
}

void RoomChanges::redo() {
    for (const auto& step : steps_) {
        step->redo();
    }
}

std::size_t RoomChanges::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& step : steps_) {
        bytes += step->Bytes();
    }
    return bytes;
}

std::unique_ptr<RoomCommand> RoomChanges::Moved() {
    std::vector<std::unique_ptr<RoomCommand>> moved;
    for (const auto& step : steps_) {
        moved.push_back(step->Moved());
    }
    return std::make_unique<RoomChanges>(std::move(moved), text());
}

} // namespace tessaly
