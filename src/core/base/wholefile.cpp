#include "core/base/wholefile.h"

#include "core/base/filedescriptor.h"
#include "core/base/platformerror.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

// Opens a regular file for reading. Non-blocking open and a regular-file test keep a
// FIFO or a device from hanging the program or feeding it without end.
FileDescriptor OpenRegularFile(const std::string& path, std::uint64_t& size) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        throw FileOpenError(path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileOpenError(path, NotAFileReason(status.st_mode));
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return file;
}

// Reads up to limit bytes straight into the buffer returned, sized from the file: one
// byte of room past that tells whether the file grew; a file that grew gets more room as
// it goes. More than limit bytes being there is reported through tooLarge.
Bytes ReadUpTo(FileDescriptor& file, const std::string& path, std::size_t expected,
               std::size_t limit, bool& tooLarge) {
    Bytes bytes(std::min(expected, limit) + 1);
    std::size_t done = 0;
    while (done <= limit) {
        if (done == bytes.size()) {
            bytes.resize(done + std::min(done, limit + 1 - done));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw FileOpenError(path, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    tooLarge = done > limit;
    bytes.resize(std::min(done, limit));
    return bytes;
}

} // namespace

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            errno = EIO; // nothing taken and no error told: reported as an I/O error
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Bytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    std::uint64_t size = 0;
    FileDescriptor file = OpenRegularFile(path, size);
    if (size > maxBytes) {
        throw PlatformError(TooLargeFileText(path));
    }
    bool tooLarge = false;
    Bytes bytes = ReadUpTo(file, path, static_cast<std::size_t>(size), maxBytes, tooLarge);
    if (tooLarge) {
        throw PlatformError(TooLargeFileText(path));
    }
    return bytes;
}

Bytes ReadFileStart(const std::string& path, std::size_t count) {
    std::uint64_t size = 0;
    FileDescriptor file = OpenRegularFile(path, size);
    bool more = false;
    return ReadUpTo(file, path, static_cast<std::size_t>(std::min<std::uint64_t>(size, count)),
                    count, more);
}

void WriteWholeFile(const std::string& path, const Bytes& bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0 || !WriteAll(file.get(), bytes.data(), bytes.size()) || !file.Close()) {
        throw FileCreateError(path, errno);
    }
}

RemoveFileOnExit WriteScratchFile(const std::string& path, const Bytes& bytes) {
    FileDescriptor file;
    RemoveFileOnExit remove =
        MakeTemporary(RemoveFileOnExit::Kind::File, path, [&](std::string& made) {
            file = FileDescriptor(
                ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            return file.get() >= 0;
        });
    if (file.get() < 0 || !WriteAll(file.get(), bytes.data(), bytes.size()) || !file.Close()) {
        throw FileCreateError(path, errno);
    }
    return remove;
}

} // namespace tessaly
