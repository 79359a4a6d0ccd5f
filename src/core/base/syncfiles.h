#pragma once

#include <string>
#include <vector>

namespace tessaly {

// An open file to make durable, and the folder it was made in.
struct FileToSync {
    int fd = -1;
    std::string folder;
};

// Makes the files durable, waiting for their own writes only (never for what other
// processes left unwritten on the same file system). A lone file on its file system is
// fsynced. Several: the write-out of every file is started together and waited for,
// then, where the file system commits all its changes in order through one journal
// (ext4; tmpfs keeps nothing), one fsync of a file made for it in one of their folders
// commits every change before it, as git's core.fsyncMethod=batch does. Elsewhere, or
// when that file cannot be made, each file is fsynced after the write-outs were
// started. False, with errno set, when a sync fails.
bool SyncFiles(const std::vector<FileToSync>& files);

} // namespace tessaly
