/*
 * Builds paths from strings and keeps one scratch folder per process. ScratchDir() picks a base
 * with WantedBase(), checks a private base with UsablePrivateFolder() and ProblemOf(), and makes
 * the folder with MakeFolderIn() after clearing leftovers. The result is cached in the
 * function-local ProcessScratch. When the private folder cannot be used, the reason goes into the
 * Note() slot, which TakeScratchFolderNote() empties on each call. The clock used for picture
 * names is a function pointer that tests can swap.
 */
#include "core/base/paths.h"

#include "core/base/filedescriptor.h"
#include "core/base/leftovers.h"
#include "core/base/platformerror.h"
#include "core/base/temporaries.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessaly {
namespace {

constexpr char FallbackBase[] = "/tmp";

long SystemClock() {
    return static_cast<long>(std::time(nullptr));
}

// Starts as the system clock; SetScratchClock() replaces it, and a null pointer restores
// SystemClock.
ClockFunction currentClock = SystemClock;

// The scratch folder this process made, and the folder it was asked for in: "TEMP",
// or this user's private folder.
struct ProcessScratch {
    std::string base;
    // ScratchDir() compares this with getpid(), so a forked child makes its own folder instead of
    // reusing its parent's.
    pid_t maker = 0;
    RemoveFileOnExit folder;
    FileDescriptor inUse; // the folder, marked in use while the process lives
};

ProcessScratch& Current() {
    static ProcessScratch current;
    return current;
}

std::optional<ScratchFolderNote>& Note() {
    static std::optional<ScratchFolderNote> note;
    return note;
}

// Uses lstat, so a symbolic link at the path is reported as NotAFolder and not followed. The
// checks run in order, and any lstat failure counts as CannotCreate. Example: a folder of this
// user with mode 0750 passes the owner test but fails on the 077 bits with OpenToOthers.
std::optional<PrivateFolderProblem> ProblemOf(const std::string& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        return PrivateFolderProblem::CannotCreate;
    }
    if (!S_ISDIR(status.st_mode)) {
        return PrivateFolderProblem::NotAFolder;
    }
    if (status.st_uid != ::geteuid()) {
        return PrivateFolderProblem::OtherOwner;
    }
    if ((status.st_mode & 077) != 0) {
        return PrivateFolderProblem::OpenToOthers;
    }
    return std::nullopt;
}

// "TEMP" when set, else this user's private folder.
std::string WantedBase(bool& isPrivate) {
    const char* temp = std::getenv("TEMP");
    // An empty "TEMP" counts as unset, so the private folder is used.
    isPrivate = !(temp && *temp);
    if (!isPrivate) {
        return temp;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Example: with XDG_RUNTIME_DIR unset and effective uid 1000, this gives "/tmp/tessaly-1000".
    return JoinPath(runtime && *runtime ? runtime : FallbackBase,
                    "tessaly-" + std::to_string(::geteuid()));
}

// The private folder, made when missing, or /tmp with the reason noted when it cannot
// be used.
std::string UsablePrivateFolder(const std::string& folder) {
    // EEXIST counts as made because ProblemOf() then checks the existing folder. Any other mkdir
    // failure is reported as CannotCreate.
    const bool made = ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
    const std::optional<PrivateFolderProblem> problem =
        made ? ProblemOf(folder) : PrivateFolderProblem::CannotCreate;
    if (!problem) {
        return folder;
    }
    // usedFolder is left empty here; ScratchDir() fills it in once the folder in /tmp exists.
    Note() = ScratchFolderNote{*problem, folder, {}};
    return FallbackBase;
}

// Scratch folders that processes now gone left in the base go first.
RemoveFileOnExit MakeFolderIn(const std::string& base) {
    RemoveLeftScratchFolders(base);
    const std::string pattern = JoinPath(base, ScratchFolderTemplate());
    RemoveFileOnExit made =
        MakeTemporary(RemoveFileOnExit::Kind::Folder, pattern,
                      [](std::string& folder) { return ::mkdtemp(folder.data()) != nullptr; });
    // An empty path means the folder could not be made; the error carries errno as the failed call
    // left it.
    if (made.Path().empty()) {
        throw FileCreateError(pattern, errno);
    }
    return made;
}

} // namespace

std::string ProgramDirOf(const std::string& programFile) {
    const auto separator = programFile.find_last_of('/');
    return separator == std::string::npos ? "." : programFile.substr(0, separator);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A slash at position 0 keeps "/", unlike ProgramDirOf(), which gives "" there.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
    // With no slash, npos + 1 wraps to 0, so a bare name comes back whole.
    return path.substr(path.find_last_of('/') + 1);
}

std::string ScratchDir() {
    bool isPrivate = false;
    const std::string base = WantedBase(isPrivate);
    ProcessScratch& current = Current();
    const std::string& made = current.folder.Path();
    // The cached folder is reused only if it exists, the base is unchanged, this process made it,
    // and it still passes the private-folder checks. Otherwise a new folder replaces it.
    if (!made.empty() && current.base == base && current.maker == ::getpid() && !ProblemOf(made)) {
        return made;
    }
    current = ProcessScratch{
        base, ::getpid(), MakeFolderIn(isPrivate ? UsablePrivateFolder(base) : base), {}};
    // O_CLOEXEC keeps this descriptor out of programs the process starts.
    current.inUse =
        FileDescriptor(::open(current.folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    MarkInUse(current.inUse.get());
    // Only a note that UsablePrivateFolder() left without a folder is completed, and it gets the
    // folder just made.
    if (Note() && Note()->usedFolder.empty()) {
        Note()->usedFolder = current.folder.Path();
    }
    return current.folder.Path();
}

std::optional<ScratchFolderNote> TakeScratchFolderNote() {
    return std::exchange(Note(), std::nullopt);
}

std::string PackageScratchPath() {
    // A fixed name, so every call returns the same path until the scratch folder changes.
    return JoinPath(ScratchDir(), "qelbtmp.bmp");
}

std::string PictureScratchPath() {
    // Example: a clock returning 42 gives "<scratch>/qelb42.bmp". Two calls in the same second get
    // the same name.
    return JoinPath(ScratchDir(), "qelb" + std::to_string(ScratchClock()) + ".bmp");
}

long ScratchClock() {
    return currentClock();
}

void SetScratchClock(ClockFunction clock) {
    currentClock = clock ? clock : SystemClock;
}

} // namespace tessaly
