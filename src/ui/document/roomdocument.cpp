#include "ui/document/roomdocument.h"

#include "ui/document/roomcommands.h"
#include "ui/document/textfieldhistory.h"

namespace tessaly {
namespace {

RoomCommand& StepAt(const QUndoStack& history, int index) {
    return *static_cast<RoomCommand*>(const_cast<QUndoCommand*>(history.command(index)));
}

} // namespace

RoomDocument::RoomDocument(QObject* parent) : QObject(parent) {
    connect(&history_, &QUndoStack::cleanChanged, this, &RoomDocument::StateChanged);
}

void RoomDocument::Push(std::unique_ptr<RoomCommand> step) {
    history_.push(step.release());
    DropOldestSteps();
}

void RoomDocument::Reset(const QString& filePath) {
    history_.clear();
    for (TextFieldHistory* field : textFields_) {
        field->TakeCurrent();
    }
    filePath_ = filePath;
    emit StateChanged();
}

void RoomDocument::Saved(const QString& filePath) {
    history_.setClean();
    filePath_ = filePath;
    emit StateChanged();
}

void RoomDocument::WatchTextField(RoomTextField& field, std::function<QString()> stepName) {
    textFields_.push_back(new TextFieldHistory(field, static_cast<int>(textFields_.size()), *this,
                                               std::move(stepName)));
}

std::unique_ptr<RoomCommand> RoomDocument::ChangeText(std::size_t field, const std::string& text,
                                                      const QString& name) {
    TextFieldHistory& history = *textFields_.at(field);
    std::string before = history.Text();
    history.Apply(text);
    std::string after = history.Text();
    if (after == before) {
        return nullptr;
    }
    return std::make_unique<TextEdit>(history, std::move(before), std::move(after), name, true);
}

// A QUndoStack cannot drop its oldest steps once it holds any, so the history is built
// again from the steps kept. Right after a push there is nothing to redo: every kept
// step is done, and pushing it again changes nothing in the room.
void RoomDocument::DropOldestSteps() {
    const int count = history_.count();
    std::size_t bytes = 0;
    int keepFrom = count;
    while (keepFrom > 0 && bytes + StepAt(history_, keepFrom - 1).Bytes() <= byteLimit_) {
        bytes += StepAt(history_, --keepFrom).Bytes();
    }
    keepFrom = std::min(keepFrom, count - 1);
    if (keepFrom <= 0) {
        return;
    }
    const int clean = history_.cleanIndex();
    std::vector<std::unique_ptr<RoomCommand>> kept;
    for (int i = keepFrom; i < count; ++i) {
        kept.push_back(StepAt(history_, i).Moved());
    }
    const QSignalBlocker quiet(history_);
    history_.clear();
    if (clean < keepFrom) {
        history_.resetClean(); // the unchanged room is no longer in reach
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (keepFrom + static_cast<int>(i) == clean) {
            history_.setClean();
        }
        history_.push(kept[i].release());
    }
    if (clean == count) {
        history_.setClean();
    }
}

} // namespace tessaly
