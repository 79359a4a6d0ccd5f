/*
 * Locks a set of folders exclusively: each is opened, identified by device and inode, sorted,
 * deduplicated and flocked in that order, and the constructor repeats the round until every folder
 * is still reached by its name.
 */
#include "core/base/folderlocks.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>

namespace tessaly {
namespace {

struct Opened {
    std::string path;
    FileDescriptor descriptor;
    dev_t device = 0;
    ino_t inode = 0;
};

bool SameFolder(const Opened& a, const Opened& b) {
    return a.device == b.device && a.inode == b.inode;
}

// Whether the name still leads to the folder that was locked.
bool StillNamed(const Opened& folder) {
    struct stat status {};
    return ::stat(folder.path.c_str(), &status) == 0 && status.st_dev == folder.device &&
           status.st_ino == folder.inode;
}

int LockWaiting(int fd) {
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return result;
}

} // namespace

FolderLocks::FolderLocks(const std::vector<std::string>& folders) {
    // Clearing closes the descriptors, releasing every lock of the failed round before all are
    // taken again.
    while (!TryAll(folders)) {
        held_.clear();
    }
}

bool FolderLocks::TryAll(const std::vector<std::string>& folders) {
    std::vector<Opened> opened;
    for (const std::string& path : folders) {
        Opened folder{path,
                      FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))};
        struct stat status {};
        if (folder.descriptor.get() >= 0 && ::fstat(folder.descriptor.get(), &status) == 0) {
            folder.device = status.st_dev;
            folder.inode = status.st_ino;
            opened.push_back(std::move(folder));
        }
    }
    std::sort(opened.begin(), opened.end(), [](const Opened& a, const Opened& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    // Sorting put equal folders side by side; two opens of one folder would each need an exclusive
    // lock, so the second would wait on the first forever.
    opened.erase(std::unique(opened.begin(), opened.end(), SameFolder), opened.end());
    for (Opened& folder : opened) {
        if (LockWaiting(folder.descriptor.get()) != 0) {
            continue; // a file system without locks: written unlocked, as before
        }
        held_.push_back(std::move(folder.descriptor));
    }
    // A folder renamed or replaced while this process waited fails this test, sending the
    // constructor round again.
    return std::all_of(opened.begin(), opened.end(), StillNamed);
}

} // namespace tessaly
