#include "core/base/syncfiles.h"

#include "core/base/filedescriptor.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <map>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace tessaly {
namespace {

constexpr unsigned WaitForWriteOut =
    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;

struct FileSystemFiles {
    std::vector<const FileToSync*> files;
    bool batch = false; // one commit covers them all, and their write-outs started
};

bool OneCommitCoversAll(int fd) {
    struct statfs system {};
    return ::fstatfs(fd, &system) == 0 &&
           (system.f_type == EXT4_SUPER_MAGIC || system.f_type == TMPFS_MAGIC);
}

bool SyncEach(const FileSystemFiles& system) {
    for (const FileToSync* file : system.files) {
        if (::fsync(file->fd) != 0) {
            return false;
        }
    }
    return true;
}

// Waits for every file's data to be written, then commits with the fsync of a file
// made after them all; each file is fsynced where that file cannot be made.
bool SyncBatch(const FileSystemFiles& system) {
    for (const FileToSync* file : system.files) {
        if (::sync_file_range(file->fd, 0, 0, WaitForWriteOut) != 0) {
            return SyncEach(system);
        }
    }
    const FileDescriptor marker(
        ::open(system.files.front()->folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (marker.get() < 0) {
        return SyncEach(system);
    }
    return ::fsync(marker.get()) == 0;
}

} // namespace

bool SyncFiles(const std::vector<FileToSync>& files) {
    std::map<dev_t, FileSystemFiles> systems;
    for (const FileToSync& file : files) {
        struct stat status {};
        if (::fstat(file.fd, &status) != 0) {
            return false;
        }
        FileSystemFiles& system = systems[status.st_dev];
        if (system.files.empty()) {
            system.batch = OneCommitCoversAll(file.fd);
        }
        system.files.push_back(&file);
        system.batch = system.batch && ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
    }
    for (const auto& [device, system] : systems) {
        const bool batch = system.batch && system.files.size() > 1;
        if (!(batch ? SyncBatch(system) : SyncEach(system))) {
            return false;
        }
    }
    return true;
}

} // namespace tessaly
