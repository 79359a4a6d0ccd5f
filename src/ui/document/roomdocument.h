#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaly {

class RoomCommand;
class RoomTextField;
class TextFieldHistory;

// The room the window holds as a document: the file it came from or was last saved to
// (none for the built-in room), and the history of every change since, whose clean
// state says whether anything changed.
class RoomDocument : public QObject {
    Q_OBJECT

  public:
    // The history's memory bound: the oldest steps are dropped beyond it.
    static constexpr std::size_t DefaultByteLimit = std::size_t{64} << 20;

    explicit RoomDocument(QObject* parent);

    QUndoStack& History() { return history_; }
    // The file's full path; empty for the built-in room.
    const QString& FilePath() const { return filePath_; }
    bool IsChanged() const { return !history_.isClean(); }

    // Adds a step that is already done. While the history holds more than its byte
    // limit, its oldest steps are dropped (the newest always stays).
    void Push(std::unique_ptr<RoomCommand> step);
    // A room just read from the file (empty: the built-in room): no history, no change.
    void Reset(const QString& filePath);
    // The room was just written to the file: no change since.
    void Saved(const QString& filePath);
    void SetByteLimit(std::size_t bytes) { byteLimit_ = bytes; }

    // Makes the field's changes steps of the history (see TextFieldHistory).
    void WatchTextField(RoomTextField& field, std::function<QString()> stepName);
    // Sets the text of a watched field (by the order of watching) as a part of a larger
    // step, and returns that part; none when the text stays the same.
    std::unique_ptr<RoomCommand> ChangeText(std::size_t field, const std::string& text,
                                            const QString& name);

  signals:
    // The file or the changed state changed.
    void StateChanged();

  private:
    void DropOldestSteps();

    QUndoStack history_;
    QString filePath_;
    std::size_t byteLimit_ = DefaultByteLimit;
    std::vector<TextFieldHistory*> textFields_;
};

} // namespace tessaly
