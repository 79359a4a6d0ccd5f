#pragma once

#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace tessaly {

class RoomDocument;

// When the changes of the room are written for recovery: once no change came for idle,
// and at the latest longest after the first change not yet written. The clock gives
// milliseconds of a steady clock (empty: the system's).
struct RecoveryTiming {
    std::chrono::milliseconds idle{2000};
    std::chrono::milliseconds longest{30000};
    std::function<std::int64_t()> clock = {};
};

// A room that an editor kept for recovery and left behind when it ended without removing
// it (a crash, a kill), held by this editor so that no other takes it meanwhile. Letting
// it go keeps its files for a later start (Later).
class LeftRoom {
  public:
    LeftRoom(std::unique_ptr<QLockFile> lock, QString packagePath, QString sidecarPath);
    ~LeftRoom();
    LeftRoom(const LeftRoom&) = delete;
    LeftRoom& operator=(const LeftRoom&) = delete;

    // The room's file when it had one (empty for the built-in room), its text encoding and
    // when it was written; read from the sidecar by Read.
    const QString& FilePath() const { return filePath_; }
    TextEncoding Encoding() const { return encoding_; }
    const QDateTime& Time() const { return time_; }
    // The kept package's path.
    const QString& PackagePath() const { return packagePath_; }

    // Reads the sidecar and the package. Throws PlatformError when either is missing or
    // damaged (the text says why).
    RoomPackage Read();
    // Removes its files (Recover once read, Discard, a damaged room).
    void Remove();

  private:
    void ReadSidecar();

    std::unique_ptr<QLockFile> lock_;
    QString packagePath_;
    QString sidecarPath_;
    QString filePath_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    QDateTime time_;
};

// Keeps the changes of the open room where the next start finds them after a crash: a
// package written by the package writer, with a sidecar naming the room's file, its text
// encoding and the time, in a private folder (0700, the files 0600), each replaced whole
// and never half-written. The files are guarded by a lock of this editor, so that a lock
// whose process is gone marks a crash, and a running editor's files are never taken.
//
// Nothing is written while the room is unchanged: the files go as soon as it is (Save,
// undone to the start, a room opened or made new), on Discard and when the editor ends
// normally (this object is destroyed). One editor per process: a lock of this process's
// number that is not this object's is taken as left over by an earlier process.
class RoomRecovery : public QObject {
    Q_OBJECT

  public:
    // Follows the document; its packages take their header from the program folder's
    // header template.
    RoomRecovery(RoomDocument& document, QString folder, std::string programDir, QObject* parent,
                 RecoveryTiming timing = {});
    ~RoomRecovery() override;

    // The folder of this user's recovery files: "recovery" in the application's data
    // folder; empty when there is none (no home folder), and then nothing is kept.
    static QString DefaultFolder();

    const QString& PackagePath() const { return packagePath_; }
    // Writes the changes not yet written now; removes the files when the room is unchanged.
    // A failure is reported to onWriteFailure, once until a write succeeds again.
    void Flush();
    // Removes the files; nothing is written before the next change.
    void Discard();
    // The session ends with no time to ask about the changes: they are written now and
    // left, without this editor's lock, for the next start to offer.
    void KeepForNextStart();
    // When the next write is due, on the clock; none when nothing waits.
    std::optional<std::int64_t> WriteDue() const { return due_; }

    // The rooms other editors left behind, the newest first, each held by this editor.
    std::vector<std::unique_ptr<LeftRoom>> TakeLeftRooms() const;

    std::function<void(const std::exception&)> onWriteFailure;

  private:
    void Follow();
    void StopWaiting();
    std::int64_t Now() const;
    void Write();
    void RemoveFiles();

    RoomDocument& document_;
    QString folder_;
    std::string programDir_;
    RecoveryTiming timing_;
    QString id_;
    QString packagePath_;
    QString sidecarPath_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    std::optional<std::int64_t> firstPending_; // the first change not yet written
    std::optional<std::int64_t> due_;
    bool failureReported_ = false;
};

} // namespace tessaly
