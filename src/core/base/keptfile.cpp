#include "core/base/keptfile.h"

#include "core/base/filedescriptor.h"
#include "core/base/platformerror.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 16;

// Reads up to count bytes, going on after interruptions and short reads; the number
// read, or -1 on an error.
ssize_t ReadPiece(int fd, std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, into + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

FileDescriptor OpenRegular(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileDescriptor();
    }
    return file;
}

// Copies the open source into a new file at target, synced; false with errno set when
// that fails, the part written then removed.
bool CopyInto(int source, const std::string& target) {
    FileDescriptor copy(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (copy.get() < 0) {
        return false;
    }
    std::array<std::uint8_t, PieceBytes> piece{};
    ssize_t got = 0;
    while ((got = ReadPiece(source, piece.data(), piece.size())) > 0) {
        if (!WriteAll(copy.get(), piece.data(), static_cast<std::size_t>(got))) {
            break;
        }
    }
    if (got == 0 && ::fsync(copy.get()) == 0 && copy.Close()) {
        return true;
    }
    const int reason = errno;
    ::unlink(target.c_str());
    errno = reason;
    return false;
}

} // namespace

bool FileHolds(const std::string& path, std::span<const std::uint8_t> bytes) {
    const FileDescriptor file = OpenRegular(path);
    if (file.get() < 0) {
        return false;
    }
    std::array<std::uint8_t, PieceBytes> piece{};
    std::size_t at = 0;
    for (;;) {
        const ssize_t got = ReadPiece(file.get(), piece.data(), piece.size());
        if (got < 0) {
            return false;
        }
        const auto count = static_cast<std::size_t>(got);
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
        if (count > bytes.size() - at || !std::equal(piece.begin(), piece.begin() + got, from)) {
            return false;
        }
        at += count;
        if (count < piece.size()) {
            return at == bytes.size();
        }
    }
}

void MoveToNewFile(const std::string& source, const std::string& target) {
    // A hard link never replaces a file that is there; within one file system it moves
    // the file without copying it.
    if (::link(source.c_str(), target.c_str()) == 0) {
        ::unlink(source.c_str());
        return;
    }
    if (errno == EEXIST) {
        throw FileCreateError(target, EEXIST);
    }
    const FileDescriptor file(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0 || !CopyInto(file.get(), target)) {
        throw FileCreateError(target, errno);
    }
    ::unlink(source.c_str());
}

} // namespace tessaly
