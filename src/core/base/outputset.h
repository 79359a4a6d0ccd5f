#pragma once

#include "core/base/filedescriptor.h"
#include "core/base/stagedfolder.h"
#include "core/base/temporaries.h"
#include "core/base/wholefile.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessaly {

// Files that appear together or not at all. A folder named with CreateFolder() is staged
// (see StagedFolder): its files are built in a staging folder beside it, which is
// swapped in at Commit(), so the folder holds all the old files or all the new ones,
// also when the process is killed. Every other file is written to an unnamed temporary
// file (O_TMPFILE) in its folder, or a named one where the file system cannot make those,
// given its name only at Commit(). Commit() takes an exclusive lock on every folder the
// set writes (so a second writer of the same place waits for the first), syncs all the
// files, waiting for their own writes only (see SyncFiles), and then swaps the staged folders in
// and renames each other file over its target, with SIGINT, SIGTERM, SIGHUP and SIGALRM held back.
// Until then, on every failure and when one of those signals ends the process, the temporary files
// and the folders this set made are removed and every target stays as it was. Temporaries carry the
// process id in their names; those of processes now gone are removed by the next set that writes
// the same folder. (Files outside staged folders are renamed one by one: a crash or SIGKILL between
// two renames can leave some new and others old. So can a staged folder that cannot be swapped: one
// that holds a subfolder or a file that cannot be hard-linked, or on a file system without the
// exchange.)
//
// A target is refused with the cannot-create text naming it when its folder is missing,
// when it is not a regular file, or when the user may not write it: no write permission
// for the user, or a file that no one may write (read-only even for the administrator,
// who passes every permission test). A symbolic link is followed to the file it names,
// which is replaced; the new file takes the old one's mode (and, where the system
// allows it, owner and group); a hard link to the old file keeps the old content. Where
// the folder cannot be written but the file can, the file is written in place at
// Commit() from the complete bytes: not atomic, but the old content is kept until then.
class OutputSet {
  public:
    OutputSet();
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // Makes any missing folders above the folder and stages the folder (a symbolic link
    // to a folder is followed); what was made is removed again unless Commit()
    // succeeds. A folder that cannot be staged (the user may not write it or the folder
    // above) is made when missing and its files written one by one. Throws
    // PlatformError (cannot create) when that fails.
    void CreateFolder(const std::string& folder);
    // Checks a target and makes its temporary file, so that a target that cannot be
    // written fails before any work is done.
    void Reserve(const std::string& target);
    // Writes a target's complete bytes (reserving it first when needed). Throws
    // PlatformError (cannot create) when the target is refused or the write fails.
    void Add(const std::string& target, const Bytes& bytes);
    // Syncs once and moves every file into place. Throws PlatformError when that fails.
    void Commit();

  private:
    struct Output;
    Output& Find(const std::string& target);
    void MakeFolders(const std::string& folder);
    void RemoveLeftovers(const std::string& folder);
    StagedFolder* StagingOf(const std::string& file) const;
    FileDescriptor MakeTemporaryFile(Output& output, bool& named);
    std::vector<std::string> LockedFolders() const;
    static FileDescriptor WriteInPlace(const Output& output);
    static void MoveIntoPlace(Output& output);

    std::vector<RemoveFileOnExit> folders_;
    std::vector<std::unique_ptr<StagedFolder>> staged_;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::set<std::string> cleaned_;
};

} // namespace tessaly
