/*
 * Replaces a folder's contents atomically through a staging folder made beside it. Callers get
 * paths inside the staging folder from StagedFile(), which records each name as ours. SwapIn()
 * comes after all staged files are written. If the target is missing, it renames the staging
 * folder into place. Otherwise it hard-links every other entry of the target into staging and
 * swaps the two with RENAME_EXCHANGE, after which the staging path names the old folder.
 * RemoveOld() comes last: it empties that old folder and removes it.
 */
#include "core/base/stagedfolder.h"

#include "core/base/faultpoint.h"
#include "core/base/filedescriptor.h"
#include "core/base/leftovers.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

FileDescriptor OpenFolder(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The umask can only be read by setting it, so it is restored at once. Example: umask 022 gives
// 0755.
mode_t NewFolderMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
}

// Compares device and inode without following links, so the two names of one hard-linked file
// count as the same.
bool SameFile(int first, int second, const std::string& name) {
    struct stat a {};
    struct stat b {};
    return ::fstatat(first, name.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(second, name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

StagedFolder::StagedFolder(const std::string& folder) : folder_(folder) {
    struct stat status {};
    // stat follows links, so a symbolic link is identified by the folder it names. A missing
    // folder leaves inode_ at 0, and Is() then matches only the exact string.
    if (::stat(folder_.c_str(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
    staging_ = MakeTemporary(RemoveFileOnExit::Kind::Folder, TemporaryPathTemplate(folder_),
                             [](std::string& path) { return ::mkdtemp(path.data()) != nullptr; });
    if (Usable()) {
        inUse_ = OpenFolder(staging_.Path());
        MarkInUse(inUse_.get());
    }
}

bool StagedFolder::Is(const std::string& folder) const {
    struct stat status {};
    // Example: "out/../out" matches a folder staged as "out" through the device and inode test.
    return folder == folder_ || (inode_ != 0 && ::stat(folder.c_str(), &status) == 0 &&
                                 status.st_dev == device_ && status.st_ino == inode_);
}

std::vector<std::string> StagedFolder::LockedFolders() const {
    return {FolderOfPath(folder_), folder_};
}

std::string StagedFolder::StagedFile(const std::string& name) {
    names_.push_back(name);
    return JoinPath(staging_.Path(), name);
}

bool StagedFolder::Ours(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

// Links every other entry of the folder into the staging folder; false at a subfolder
// or a file that cannot be linked.
bool StagedFolder::LinkOthers(int staging) {
    const FileDescriptor folder = OpenFolder(folder_);
    if (folder.get() < 0) {
        return false;
    }
    for (const std::string& name : NamesInFolder(folder.get())) {
        struct stat status {};
        // Staged names already hold the new file there, so the old one must not be linked over it.
        if (Ours(name)) {
            continue;
        }
        // A subfolder cannot be hard-linked, so the swap is refused and the caller falls back.
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(status.st_mode) ||
            ::linkat(folder.get(), name.c_str(), staging, name.c_str(), 0) != 0) {
            return false;
        }
        // Recorded so that UnlinkOthers() removes exactly the links made here.
        linked_.push_back(name);
        OutputFaultPoint();
    }
    return true;
}

void StagedFolder::UnlinkOthers(int staging) {
    for (const std::string& name : linked_) {
        ::unlinkat(staging, name.c_str(), 0);
    }
    linked_.clear();
}

// A folder that did not exist: the staging folder becomes it.
void StagedFolder::RenameNew(int staging) {
    // mkdtemp makes the folder 0700, so it is given the normal new-folder mode first.
    // RENAME_NOREPLACE refuses a folder that appeared in the meantime. EINVAL, where the file
    // system lacks that flag, falls back to a plain rename.
    if (::fchmod(staging, NewFolderMode()) != 0 ||
        (::renameat2(AT_FDCWD, staging_.Path().c_str(), AT_FDCWD, folder_.c_str(),
                     RENAME_NOREPLACE) != 0 &&
         (errno != EINVAL || ::rename(staging_.Path().c_str(), folder_.c_str()) != 0))) {
        throw FileCreateError(folder_, errno);
    }
    // The staging path now names the real folder, so it must not be removed as a temporary.
    staging_.Keep();
    OutputFaultPoint();
}

bool StagedFolder::SwapIn() {
    const FileDescriptor staging = OpenFolder(staging_.Path());
    struct stat old {};
    if (staging.get() < 0) {
        return false;
    }
    // Only ENOENT means a new folder. Any other lstat failure, or a symbolic link at the path,
    // fails the S_ISDIR test below and refuses the swap.
    if (::lstat(folder_.c_str(), &old) != 0 && errno == ENOENT) {
        RenameNew(staging.get());
        return true;
    }
    if (!S_ISDIR(old.st_mode) || !LinkOthers(staging.get())) {
        UnlinkOthers(staging.get());
        return false;
    }
    if (::fchown(staging.get(), old.st_uid, old.st_gid) != 0) {
        // Someone else's folder: the new one is the user's own.
    }
    // Copies the old permission bits, then swaps both names in one step, so readers see either the
    // old folder or the new one.
    if (::fchmod(staging.get(), old.st_mode & 07777) != 0 ||
        ::renameat2(AT_FDCWD, staging_.Path().c_str(), AT_FDCWD, folder_.c_str(),
                    RENAME_EXCHANGE) != 0) {
        // Removes the links so the staging folder again holds only staged files.
        UnlinkOthers(staging.get());
        return false;
    }
    swapped_ = true;
    OutputFaultPoint();
    return true;
}

void StagedFolder::RemoveOld() {
    if (!swapped_) {
        return;
    }
    const FileDescriptor old = OpenFolder(staging_.Path());
    const FileDescriptor now = OpenFolder(folder_);
    for (const std::string& name : NamesInFolder(old.get())) {
        // After the exchange, the old folder sits at the staging path. Names we staged and files
        // also linked into the new folder are dropped. Anything else appeared in the old folder
        // after linking, so it is moved across rather than lost.
        if (Ours(name) || SameFile(old.get(), now.get(), name)) {
            ::unlinkat(old.get(), name.c_str(), 0);
        } else {
            ::renameat(old.get(), name.c_str(), now.get(), name.c_str());
        }
        OutputFaultPoint();
    }
    staging_ = RemoveFileOnExit(); // removes the old folder, now empty
}

} // namespace tessaly
