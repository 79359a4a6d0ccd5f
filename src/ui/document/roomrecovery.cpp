#include "ui/document/roomrecovery.h"

#include "core/base/datafiles.h"
#include "core/base/outputset.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "ui/document/roomdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

// A path as the file system takes it.
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

const QString PackageSuffix = QStringLiteral(".pac");
const QString SidecarSuffix = QStringLiteral(".json");
const QString LockSuffix = QStringLiteral(".lock");
const QString FileKey = QStringLiteral("file");
const QString EncodingKey = QStringLiteral("encoding");
const QString TimeKey = QStringLiteral("time");
constexpr std::size_t MaxSidecarBytes = std::size_t{64} << 10;

// The folder, made when missing, as this user's alone (0700). Throws FileCreateError when
// it cannot be made, is no folder or belongs to another user.
void PrepareFolder(const QString& folder) {
    const std::string path = PathBytes(folder);
    if (!QDir::isAbsolutePath(folder)) {
        throw FileCreateError(path.empty() ? "recovery" : path, ENOENT); // no data folder
    }
    QDir().mkpath(QFileInfo(folder).path());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw FileCreateError(path, errno);
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        throw FileCreateError(path, errno);
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        throw FileCreateError(path, S_ISDIR(status.st_mode) ? EACCES : ENOTDIR);
    }
    if ((status.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        throw FileCreateError(path, errno);
    }
}

// A file made by the atomic write takes the usual mode; inside the private folder it is
// made this user's alone before anything else could read it, and keeps that mode after.
void MakePrivate(const std::string& path) {
    if (::chmod(path.c_str(), 0600) != 0) {
        throw FileCreateError(path, errno);
    }
}

Bytes SidecarBytes(const RoomDocument& document, const QDateTime& time) {
    const QJsonObject sidecar{
        {FileKey, document.FilePath()},
        {EncodingKey, QString::fromLatin1(TextEncodingName(document.Encoding()))},
        {TimeKey, time.toUTC().toString(Qt::ISODateWithMs)},
    };
    const QByteArray json = QJsonDocument(sidecar).toJson();
    return Bytes(json.begin(), json.end());
}

// The lock of the files of an id when no running editor holds it; none when one does.
// The lock's age never counts: an editor holds its lock as long as it runs.
std::unique_ptr<QLockFile> TakeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    qint64 pid = 0;
    if (lock->getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid()) {
        lock->removeStaleLockFile(); // an earlier process of the same number left it
    }
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// The ids of the files in the folder: each name's part before its recovery suffix.
QStringList IdsIn(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + PackageSuffix, QLatin1Char('*') + SidecarSuffix,
                                QLatin1Char('*') + LockSuffix},
                               QDir::Files | QDir::Hidden | QDir::System);
    QStringList ids;
    for (const QString& name : names) {
        ids.append(name.left(name.lastIndexOf(QLatin1Char('.'))));
    }
    ids.removeDuplicates();
    return ids;
}

QDateTime TimeOrFileTime(const LeftRoom& room) {
    return room.Time().isValid() ? room.Time() : QFileInfo(room.PackagePath()).lastModified();
}

} // namespace

LeftRoom::LeftRoom(std::unique_ptr<QLockFile> lock, QString packagePath, QString sidecarPath)
    : lock_(std::move(lock)), packagePath_(std::move(packagePath)),
      sidecarPath_(std::move(sidecarPath)) {
    try {
        ReadSidecar();
    } catch (const PlatformError&) {
        // Reported by Read, which reads it again.
    }
}

LeftRoom::~LeftRoom() = default;

void LeftRoom::ReadSidecar() {
    const std::string path = PathBytes(sidecarPath_);
    const Bytes bytes = ReadWholeFile(path, MaxSidecarBytes);
    const QJsonObject sidecar =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())))
            .object();
    const std::optional<TextEncoding> encoding =
        TextEncodingNamed(sidecar.value(EncodingKey).toString().toStdString());
    const QDateTime time =
        QDateTime::fromString(sidecar.value(TimeKey).toString(), Qt::ISODateWithMs);
    if (!sidecar.value(FileKey).isString() || !encoding || !time.isValid()) {
        throw PlatformError("The file " + path + " does not say which room was kept");
    }
    filePath_ = sidecar.value(FileKey).toString();
    encoding_ = *encoding;
    time_ = time;
}

RoomPackage LeftRoom::Read() {
    ReadSidecar();
    const Bytes bytes = ReadWholeFile(PathBytes(packagePath_), MaxPackageFileBytes);
    return DecodeRoomPackage(bytes, DecodeBmp);
}

void LeftRoom::Remove() {
    QFile::remove(packagePath_);
    QFile::remove(sidecarPath_);
    lock_.reset();
}

RoomRecovery::RoomRecovery(RoomDocument& document, QString folder, std::string programDir,
                           QObject* parent, RecoveryTiming timing)
    : QObject(parent), document_(document), folder_(std::move(folder)),
      programDir_(std::move(programDir)), timing_(std::move(timing)),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      packagePath_(folder_ + QLatin1Char('/') + id_ + PackageSuffix),
      sidecarPath_(folder_ + QLatin1Char('/') + id_ + SidecarSuffix) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RoomRecovery::Flush);
    connect(&document_, &RoomDocument::SlotChanged, this, &RoomRecovery::Follow);
    connect(&document_, &RoomDocument::TextChanged, this, &RoomRecovery::Follow);
    connect(&document_, &RoomDocument::RoomReplaced, this, &RoomRecovery::Follow);
    connect(&document_, &RoomDocument::StateChanged, this, &RoomRecovery::Follow);
}

RoomRecovery::~RoomRecovery() {
    RemoveFiles();
}

QString RoomRecovery::DefaultFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

std::int64_t RoomRecovery::Now() const {
    if (timing_.clock) {
        return timing_.clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Every change of the room, of its file or of its changed state.
void RoomRecovery::Follow() {
    if (!document_.IsChanged()) {
        Discard();
        return;
    }
    const std::int64_t now = Now();
    firstPending_ = firstPending_.value_or(now);
    due_ = std::min(now + timing_.idle.count(), *firstPending_ + timing_.longest.count());
    timer_.start(static_cast<int>(std::max<std::int64_t>(0, *due_ - now)));
}

void RoomRecovery::StopWaiting() {
    timer_.stop();
    firstPending_.reset();
    due_.reset();
}

void RoomRecovery::Flush() {
    const bool pending = due_.has_value();
    StopWaiting();
    if (!document_.IsChanged()) {
        RemoveFiles();
        return;
    }
    if (!pending) {
        return;
    }
    try {
        Write();
        failureReported_ = false;
    } catch (const std::exception& error) {
        if (!failureReported_ && onWriteFailure) {
            failureReported_ = true;
            onWriteFailure(error);
        }
    }
}

void RoomRecovery::Discard() {
    StopWaiting();
    RemoveFiles();
}

void RoomRecovery::KeepForNextStart() {
    StopWaiting();
    if (document_.IsChanged()) {
        try {
            Write();
        } catch (const std::exception& error) {
            if (onWriteFailure) {
                onWriteFailure(error);
            }
        }
    }
    lock_.reset(); // the files stay, free for the next start to take
}

// The package and its sidecar appear together; the lock is taken first, so that no
// other editor ever sees them without it.
void RoomRecovery::Write() {
    PrepareFolder(folder_);
    const QString lockPath = folder_ + QLatin1Char('/') + id_ + LockSuffix;
    if (!lock_) {
        lock_ = TakeLock(lockPath);
    }
    if (!lock_) {
        throw FileCreateError(PathBytes(lockPath), EEXIST);
    }
    const RoomPackage& room = document_.Room();
    const Bytes package =
        EncodeRoomPackage(ReadHeaderTemplate(programDir_), room.texts,
                          [&](PartSlot slot) { return PackageBitmap(room.pictures[slot]); });
    const std::string packagePath = PathBytes(packagePath_);
    const std::string sidecarPath = PathBytes(sidecarPath_);
    OutputSet output;
    output.Add(packagePath, package);
    output.Add(sidecarPath, SidecarBytes(document_, QDateTime::currentDateTime()));
    output.Commit();
    MakePrivate(packagePath);
    MakePrivate(sidecarPath);
}

void RoomRecovery::RemoveFiles() {
    if (lock_) {
        QFile::remove(packagePath_);
        QFile::remove(sidecarPath_);
        lock_.reset();
    }
}

std::vector<std::unique_ptr<LeftRoom>> RoomRecovery::TakeLeftRooms() const {
    std::vector<std::unique_ptr<LeftRoom>> rooms;
    if (!QDir::isAbsolutePath(folder_)) {
        return rooms; // no data folder: nothing kept, and never the current folder's files
    }
    for (const QString& id : IdsIn(folder_)) {
        const QString stem = folder_ + QLatin1Char('/') + id;
        std::unique_ptr<QLockFile> lock = id == id_ ? nullptr : TakeLock(stem + LockSuffix);
        if (!lock) {
            continue;
        }
        if (!QFile::exists(stem + PackageSuffix) && !QFile::exists(stem + SidecarSuffix)) {
            continue; // a lock alone: the editor had nothing kept; letting it go removes it
        }
        rooms.push_back(std::make_unique<LeftRoom>(std::move(lock), stem + PackageSuffix,
                                                   stem + SidecarSuffix));
    }
    std::stable_sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) {
        return TimeOrFileTime(*a) > TimeOrFileTime(*b);
    });
    return rooms;
}

} // namespace tessaly
