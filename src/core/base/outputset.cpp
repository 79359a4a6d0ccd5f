#include "core/base/outputset.h"

#include "core/base/faultpoint.h"
#include "core/base/filedescriptor.h"
#include "core/base/folderlocks.h"
#include "core/base/leftovers.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/syncfiles.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

constexpr int MaxLinkHops = 40;
constexpr int NameTries = 100;
constexpr char ProcessFiles[] = "/proc/self/fd/";

// The file a target names: symbolic links followed, the last one possibly to a file
// that does not exist yet (which is then created).
std::string FollowLinks(const std::string& target) {
    std::string path = target;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) {
            throw FileCreateError(target, errno);
        }
        if (n == 0 || static_cast<std::size_t>(n) >= link.size()) {
            throw FileCreateError(target, ENAMETOOLONG);
        }
        link.resize(static_cast<std::size_t>(n));
        path = link.front() == '/' ? link : JoinPath(FolderOfPath(path), link);
    }
    throw FileCreateError(target, ELOOP);
}

// The permission test, and a file that no one may write counts as read-only for the
// administrator too, who passes every permission test. 0 when the file may be written,
// else the reason.
int WriteRefusal(const std::string& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return NotAFileReason(status.st_mode);
    }
    if ((status.st_mode & 0222) == 0) {
        return EACCES;
    }
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file keeps the old one's owner and group where the system allows it (the
// administrator replacing someone's file); for anyone else it is their own file.
void KeepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return;
    }
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Whether the folder can be staged beside itself and swapped: the user may write it (a
// folder they may not is written file by file, as before), and it is named by a name
// of its own in its parent (not ".", "..", or "/", which name a folder by where one is).
bool Stageable(const std::string& folder, bool exists) {
    const std::string name = NameOfPath(folder);
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return !exists || ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// A file with no name in the folder (O_TMPFILE), where the file system makes those and
// /proc can give it a name later; else none.
FileDescriptor MakeUnnamed(const std::string& folder) {
    if (::access(ProcessFiles, X_OK) != 0) {
        return FileDescriptor();
    }
    FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    MarkInUse(file.get());
    return file;
}

// Fills the pattern's trailing XXXXXX with random letters and digits.
bool FillPattern(std::string& path) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != sizeof random) {
        return false;
    }
    for (std::size_t i = 0; i < sizeof random; ++i) {
        path[path.size() - sizeof random + i] = Letters[random[i] % (sizeof Letters - 1)];
    }
    return true;
}

// Gives an unnamed file a temporary name beside its target.
RemoveFileOnExit NameUnnamed(int fd, const std::string& file) {
    const std::string source = ProcessFiles + std::to_string(fd);
    return MakeTemporary(RemoveFileOnExit::Kind::File, TemporaryPathTemplate(file),
                         [&](std::string& path) {
                             for (int tries = 0; tries < NameTries; ++tries) {
                                 if (!FillPattern(path)) {
                                     return false;
                                 }
                                 if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path.c_str(),
                                              AT_SYMLINK_FOLLOW) == 0) {
                                     return true;
                                 }
                                 if (errno != EEXIST) {
                                     return false;
                                 }
                             }
                             return false;
                         });
}

} // namespace

struct OutputSet::Output {
    std::string target;         // as the caller named it, for messages
    std::string file;           // the file replaced: the target with links followed
    RemoveFileOnExit temporary; // a named temporary file, staged or beside the target
    FileDescriptor descriptor;  // the temporary file, or the file written in place
    StagedFolder* staged = nullptr;
    bool unnamed = false; // an O_TMPFILE, named at Commit()
    Bytes inPlace;        // the bytes of a file written in place
    bool written = false;

    bool InPlace() const { return temporary.Path().empty() && !unnamed; }
};

OutputSet::OutputSet() = default;

// The files go first, then the staging folders, then the folders this set made, the
// deepest first.
OutputSet::~OutputSet() {
    outputs_.clear();
    staged_.clear();
    while (!folders_.empty()) {
        folders_.pop_back();
    }
}

// What processes now gone left in the folder goes, once per set.
void OutputSet::RemoveLeftovers(const std::string& folder) {
    if (cleaned_.insert(folder).second) {
        RemoveLeftTemporaries(folder);
    }
}

void OutputSet::MakeFolders(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode)) {
            throw FileCreateError(folder, ENOTDIR);
        }
        return;
    }
    const std::string parent = FolderOfPath(folder);
    if (errno == ENOENT && parent != folder) {
        MakeFolders(parent);
    }
    RemoveFileOnExit made =
        MakeTemporary(RemoveFileOnExit::Kind::Folder, folder,
                      [](std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; });
    if (made.Path().empty()) {
        throw FileCreateError(folder, errno);
    }
    folders_.push_back(std::move(made));
}

void OutputSet::CreateFolder(const std::string& name) {
    const std::string folder = FollowLinks(WithoutTrailingSlashes(name));
    struct stat status {};
    const bool exists = ::stat(folder.c_str(), &status) == 0;
    if (exists && !S_ISDIR(status.st_mode)) {
        throw FileCreateError(folder, ENOTDIR);
    }
    const std::string parent = FolderOfPath(folder);
    if (!exists && errno == ENOENT && parent != folder) {
        MakeFolders(parent);
    }
    RemoveLeftovers(parent);
    if (exists) {
        RemoveLeftovers(folder);
    }
    if (Stageable(folder, exists)) {
        auto staged = std::make_unique<StagedFolder>(folder);
        if (staged->Usable()) {
            staged_.push_back(std::move(staged));
            return;
        }
    }
    MakeFolders(folder);
}

StagedFolder* OutputSet::StagingOf(const std::string& file) const {
    const std::string folder = FolderOfPath(file);
    for (const auto& staged : staged_) {
        if (staged->Is(folder)) {
            return staged.get();
        }
    }
    return nullptr;
}

// The output's temporary file: in its staging folder, else unnamed or named beside its
// target; named says which kind was made. Invalid, with errno set, when none can be.
FileDescriptor OutputSet::MakeTemporaryFile(Output& output, bool& named) {
    output.staged = StagingOf(output.file);
    named = true;
    FileDescriptor descriptor;
    if (output.staged) {
        output.temporary = MakeTemporary(
            RemoveFileOnExit::Kind::File, output.staged->StagedFile(NameOfPath(output.file)),
            [&](std::string& path) {
                descriptor = FileDescriptor(::open(
                    path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
                return descriptor.get() >= 0;
            });
        return descriptor;
    }
    RemoveLeftovers(FolderOfPath(output.file));
    descriptor = MakeUnnamed(FolderOfPath(output.file));
    if (descriptor.get() >= 0) {
        named = false;
        return descriptor;
    }
    output.temporary = MakeTemporary(
        RemoveFileOnExit::Kind::File, TemporaryPathTemplate(output.file), [&](std::string& path) {
            descriptor = FileDescriptor(::mkostemp(path.data(), O_CLOEXEC));
            return descriptor.get() >= 0;
        });
    MarkInUse(descriptor.get());
    return descriptor;
}

void OutputSet::Reserve(const std::string& target) {
    auto output = std::make_unique<Output>();
    output->target = target;
    output->file = FollowLinks(target);
    struct stat status {};
    const bool exists = ::lstat(output->file.c_str(), &status) == 0;
    const int refusal = exists ? WriteRefusal(output->file, status) : errno == ENOENT ? 0 : errno;
    if (refusal != 0) {
        throw FileCreateError(target, refusal);
    }
    bool named = true;
    FileDescriptor descriptor = MakeTemporaryFile(*output, named);
    if (descriptor.get() < 0) {
        // A folder the user may not write, holding a file they may: written in place.
        if (output->staged || !exists || (errno != EACCES && errno != EPERM)) {
            throw FileCreateError(target, errno);
        }
        outputs_.push_back(std::move(output));
        return;
    }
    output->unnamed = !named;
    if (exists) {
        KeepOwner(descriptor.get(), status);
    }
    if (::fchmod(descriptor.get(), exists ? status.st_mode & 07777 : NewFileMode()) != 0) {
        throw FileCreateError(target, errno);
    }
    output->descriptor = std::move(descriptor);
    outputs_.push_back(std::move(output));
}

// Opens the file itself (no link followed, no FIFO waited on) and writes its bytes.
FileDescriptor OutputSet::WriteInPlace(const Output& output) {
    FileDescriptor file(
        ::open(output.file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        throw FileCreateError(output.target, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileCreateError(output.target, NotAFileReason(status.st_mode));
    }
    if (!WriteAll(file.get(), output.inPlace.data(), output.inPlace.size())) {
        throw FileCreateError(output.target, errno);
    }
    return file;
}

OutputSet::Output& OutputSet::Find(const std::string& target) {
    for (const auto& output : outputs_) {
        if (output->target == target && !output->written) {
            return *output;
        }
    }
    Reserve(target);
    return *outputs_.back();
}

void OutputSet::Add(const std::string& target, const Bytes& bytes) {
    Output& output = Find(target);
    if (output.InPlace()) {
        output.inPlace = bytes;
    } else if (!WriteAll(output.descriptor.get(), bytes.data(), bytes.size())) {
        throw FileCreateError(target, errno);
    }
    output.written = true;
    OutputFaultPoint();
}

std::vector<std::string> OutputSet::LockedFolders() const {
    std::vector<std::string> folders;
    for (const auto& staged : staged_) {
        for (std::string& folder : staged->LockedFolders()) {
            folders.push_back(std::move(folder));
        }
    }
    for (const auto& output : outputs_) {
        folders.push_back(FolderOfPath(output->file));
    }
    return folders;
}

// Gives a file its target's name: an unnamed one is named first. A staged file already
// there (its folder swapped in) only stops being temporary.
void OutputSet::MoveIntoPlace(Output& output) {
    if (output.InPlace()) {
        return;
    }
    if (output.unnamed) {
        output.temporary = NameUnnamed(output.descriptor.get(), output.file);
        if (output.temporary.Path().empty()) {
            throw FileCreateError(output.target, errno);
        }
        OutputFaultPoint();
    }
    if (::rename(output.temporary.Path().c_str(), output.file.c_str()) != 0) {
        throw FileCreateError(output.target, errno);
    }
    output.temporary.Keep();
    OutputFaultPoint();
}

void OutputSet::Commit() {
    std::vector<FileToSync> files;
    for (const auto& output : outputs_) {
        if (!output->written) {
            throw std::logic_error("an output was reserved but never written");
        }
    }
    const FolderLocks locks(LockedFolders());
    OutputFaultPoint();
    for (const auto& output : outputs_) {
        if (output->InPlace()) {
            output->descriptor = WriteInPlace(*output);
        }
        const std::string& made = output->temporary.Path();
        files.push_back(
            {output->descriptor.get(), FolderOfPath(made.empty() ? output->file : made)});
    }
    if (!SyncFiles(files)) {
        throw FileCreateError(outputs_.front()->target, errno);
    }
    const SignalsHeldBack held;
    std::set<StagedFolder*> swapped;
    for (const auto& staged : staged_) {
        if (staged->SwapIn()) {
            swapped.insert(staged.get());
        }
    }
    for (const auto& output : outputs_) {
        if (swapped.count(output->staged) != 0) {
            output->temporary.Keep();
        } else {
            MoveIntoPlace(*output);
        }
    }
    for (StagedFolder* staged : swapped) {
        staged->RemoveOld();
    }
    for (RemoveFileOnExit& folder : folders_) {
        folder.Keep();
    }
    outputs_.clear();
    staged_.clear();
    folders_.clear();
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes) {
    OutputSet output;
    output.Add(path, bytes);
    output.Commit();
}

} // namespace tessaly
