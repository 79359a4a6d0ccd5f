#include "cli/inplacefile.h"

#include "core/base/filedescriptor.h"
#include "core/base/platformerror.h"
#include "core/base/temporaries.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tessaly::cli {
namespace {

// The file as it is, or a new one; non-blocking, so that a FIFO cannot hang the
// program (it is refused as no regular file).
FileDescriptor OpenForWriting(const std::string& path, bool& created) {
    constexpr int Flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::open(path.c_str(), Flags));
    created = file.get() < 0 && errno == ENOENT;
    if (created) {
        file = FileDescriptor(::open(path.c_str(), Flags | O_CREAT | O_EXCL, 0666));
    }
    return file;
}

// Room for the bytes, unless the file system cannot reserve it ahead.
bool Reserve(int fd, std::size_t size) {
    if (size == 0 || ::fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0) {
        return true;
    }
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

// Puts the file back as far as it can: one it made removed, one it grew cut to its old
// length. errno stays that of the failure.
void Undo(const std::string& path, int fd, bool created, off_t oldSize) {
    const int error = errno;
    if (created ? ::unlink(path.c_str()) != 0 : ::ftruncate(fd, oldSize) != 0) {
        errno = error; // nothing more to do: the error that follows names the file
    }
    errno = error;
}

// Everything but the sync, which may take long and may be interrupted harmlessly.
FileDescriptor WriteAndCut(const std::string& path, const Bytes& bytes) {
    const SignalsHeldBack held;
    bool created = false;
    FileDescriptor file = OpenForWriting(path, created);
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & 0222) == 0) {
        throw FileCreateError(path);
    }
    if (!Reserve(file.get(), bytes.size()) || !WriteAll(file.get(), bytes.data(), bytes.size()) ||
        ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
        Undo(path, file.get(), created, status.st_size);
        throw FileCreateError(path);
    }
    return file;
}

} // namespace

void WriteInPlace(const std::string& path, const Bytes& bytes) {
    FileDescriptor file = WriteAndCut(path, bytes);
    if (::fsync(file.get()) != 0 || !file.Close()) {
        throw FileCreateError(path);
    }
}

} // namespace tessaly::cli
