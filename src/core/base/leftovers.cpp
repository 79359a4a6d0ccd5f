#include "core/base/leftovers.h"

#include "core/base/filedescriptor.h"
#include "core/base/paths.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

constexpr std::string_view TemporaryMark = ".tsy";
constexpr std::string_view ScratchMark = "tessaly-";
constexpr std::string_view PassageScratchName = "qelbtmp.bmp";
constexpr std::size_t RandomPart = 6; // the XXXXXX of a pattern
constexpr long FallbackNameMax = 255;

std::string PidPart() {
    return std::to_string(::getpid()) + "-XXXXXX";
}

// The process id in "<digits>-XXXXXX", or 0 when the text is not of that form.
pid_t PidOf(std::string_view text) {
    if (text.size() < RandomPart + 2 || text[text.size() - RandomPart - 1] != '-') {
        return 0;
    }
    for (char c : text.substr(text.size() - RandomPart)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return 0;
        }
    }
    const std::string_view digits = text.substr(0, text.size() - RandomPart - 1);
    long pid = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || pid > 10'000'000) {
            return 0;
        }
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

bool Gone(pid_t pid) {
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Whether no process holds the temporary in use; one that cannot be opened counts as
// held.
bool Released(int folder, const std::string& name) {
    const FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.get() >= 0 && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace

std::vector<std::string> NamesInFolder(int folder) {
    std::vector<std::string> names;
    const int copy = ::dup(folder);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) {
            ::close(copy);
        }
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

namespace {

bool OwnStatus(int folder, const std::string& name, struct stat& status) {
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           status.st_uid == ::geteuid();
}

// Removes the folder's files, and the folder when only the allowed ones were in it
// (any, when allowed is empty).
void RemoveFolder(int parent, const std::string& name, std::string_view allowed) {
    FileDescriptor folder(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        return;
    }
    const std::vector<std::string> names = NamesInFolder(folder.get());
    for (const std::string& entry : names) {
        struct stat status {};
        if (!allowed.empty() && entry != allowed) {
            return;
        }
        if (!OwnStatus(folder.get(), entry, status) || S_ISDIR(status.st_mode)) {
            return;
        }
    }
    for (const std::string& entry : names) {
        ::unlinkat(folder.get(), entry.c_str(), 0);
    }
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// The process id in a temporary's name, or 0 when it is not one of ours.
pid_t TemporaryPid(const std::string& name) {
    const auto mark = name.rfind(TemporaryMark);
    return name.front() == '.' && mark != std::string::npos && mark > 0
               ? PidOf(std::string_view(name).substr(mark + TemporaryMark.size()))
               : 0;
}

pid_t ScratchPid(const std::string& name) {
    return name.rfind(ScratchMark, 0) == 0
               ? PidOf(std::string_view(name).substr(ScratchMark.size()))
               : 0;
}

// Calls remove for each entry of the folder that a process now gone left: named with the
// id of a process that no longer exists, the user's own, held in use by no one.
void ForEachLeft(
    const std::string& path, pid_t (*pidOf)(const std::string& name),
    const std::function<void(int folder, const std::string& name, mode_t mode)>& remove) {
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        return;
    }
    for (const std::string& name : NamesInFolder(folder.get())) {
        struct stat status {};
        if (Gone(pidOf(name)) && OwnStatus(folder.get(), name, status) &&
            Released(folder.get(), name)) {
            remove(folder.get(), name, status.st_mode);
        }
    }
}

} // namespace

std::string TemporaryPathTemplate(const std::string& path) {
    const std::string folder = FolderOfPath(path);
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) {
        nameMax = FallbackNameMax;
    }
    const std::string tail = std::string(TemporaryMark) + PidPart();
    const std::size_t room = static_cast<std::size_t>(nameMax) - 1 - tail.size();
    return JoinPath(folder, "." + NameOfPath(path).substr(0, room) + tail);
}

bool MarkInUse(int fd) {
    const int reason = errno; // a failed open's reason stays for its caller
    const bool marked = fd >= 0 && ::flock(fd, LOCK_SH) == 0;
    errno = reason;
    return marked;
}

std::string ScratchFolderTemplate() {
    return std::string(ScratchMark) + PidPart();
}

void RemoveLeftTemporaries(const std::string& path) {
    ForEachLeft(path, TemporaryPid, [](int folder, const std::string& name, mode_t mode) {
        if (S_ISDIR(mode)) {
            RemoveFolder(folder, name, {});
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
    });
}

void RemoveLeftScratchFolders(const std::string& path) {
    ForEachLeft(path, ScratchPid, [](int folder, const std::string& name, mode_t mode) {
        if (S_ISDIR(mode)) {
            RemoveFolder(folder, name, PassageScratchName);
        }
    });
}

} // namespace tessaly
