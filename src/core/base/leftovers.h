#pragma once

#include <string>
#include <vector>

namespace tessaly {

// The names of this process's temporaries carry its process id, so that what a process
// left behind when it was killed can be told from what a running one is still writing.

// "<folder>/.<name>.tsy<pid>-XXXXXX" (a mkstemp pattern) for a path "<folder>/<name>", the
// name cut to fit the file system's limit for names (so names of 255 bytes work): the
// temporary file beside a target, or the folder a folder is staged in.
std::string TemporaryPathTemplate(const std::string& path);

// "tessaly-<pid>-XXXXXX" (a mkdtemp pattern): this process's scratch folder.
std::string ScratchFolderTemplate();

// Marks an open temporary file or folder as in use for as long as this process holds it
// open (a shared flock): a running process's temporaries are never taken for leftovers,
// even where its process id cannot be seen (another pid namespace). False when the file
// system has no locks or fd is not open; errno is kept.
bool MarkInUse(int fd);

// Removes from the folder the temporary files and staging folders (with the files in
// them) that processes now gone left behind: only the user's own (same owner as the
// effective user), only when no process of that id exists any more. Never fails:
// what cannot be removed stays.
void RemoveLeftTemporaries(const std::string& folder);

// Removes from the folder the scratch folders of processes now gone (the user's own, not
// in use):
// empty ones, and ones that hold nothing but the package passage's scratch file. One
// that holds anything else (a picture an image editor may still have) is kept.
void RemoveLeftScratchFolders(const std::string& folder);

// The names in an open folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> NamesInFolder(int folder);

} // namespace tessaly
