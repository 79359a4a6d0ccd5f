#pragma once

#include "core/base/filedescriptor.h"

#include <string>
#include <vector>

namespace tessaly {

// Exclusive locks (flock) on folders, held while the object lives: a second writer of
// the same place waits until the first is done. The kernel drops them when the process
// ends, however it ends, so no lock is ever left behind. They are taken in one order
// (device, then inode) so that two writers never wait for each other; a folder swapped
// or renamed while waiting is locked again under its name. A folder that does not exist
// or cannot be opened for reading is not locked.
class FolderLocks {
  public:
    explicit FolderLocks(const std::vector<std::string>& folders);

  private:
    bool TryAll(const std::vector<std::string>& folders);

    std::vector<FileDescriptor> held_;
};

} // namespace tessaly
