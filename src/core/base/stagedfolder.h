#pragma once

#include "core/base/filedescriptor.h"
#include "core/base/temporaries.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace tessaly {

// A folder whose files are written as a whole: built in a staging folder beside it (in
// the same parent, ".<name>.tsy<pid>-XXXXXX") and put in its place by one exchange of
// the two folders (renameat2 with RENAME_EXCHANGE), so that the folder holds either all
// the old files or all the new ones, whenever the process ends. The folder's other files
// (not written by us) are hard-linked into the staging folder first, so they stay; the
// folder keeps its mode and, where the system allows, its owner. A folder that did not
// exist is renamed into place.
class StagedFolder {
  public:
    // folder: symbolic links followed, no trailing separator. Makes the staging folder;
    // Usable() is false when it cannot be made.
    explicit StagedFolder(const std::string& folder);

    bool Usable() const { return !staging_.Path().empty(); }
    // Whether a path of a folder names this one.
    bool Is(const std::string& folder) const;
    // The folders a writer locks: the parent and the folder. (The staging folder is held
    // in use from the start, so a writer that opens the folder after the swap waits too.)
    std::vector<std::string> LockedFolders() const;
    // Where the file of that name in the folder is staged.
    std::string StagedFile(const std::string& name);

    // With the locks held and signals held back: puts the staged files in place. False
    // when they must instead be moved one by one (the folder holds a subfolder, a file
    // that cannot be linked, or the file system cannot exchange folders). Throws
    // PlatformError when a new folder cannot be renamed into place.
    bool SwapIn();
    // After a successful SwapIn(): removes the old content. A file that appeared in the
    // old folder meanwhile (a writer that takes no lock) is moved into the new one.
    void RemoveOld();

  private:
    bool Ours(const std::string& name) const;
    bool LinkOthers(int staging);
    void UnlinkOthers(int staging);
    void RenameNew(int staging);

    std::string folder_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    RemoveFileOnExit staging_;
    FileDescriptor inUse_;            // the staging folder, marked in use
    std::vector<std::string> names_;  // the files staged
    std::vector<std::string> linked_; // the folder's other files, linked into the staging
    bool swapped_ = false;
};

} // namespace tessaly
