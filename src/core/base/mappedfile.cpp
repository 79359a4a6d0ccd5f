#include "core/base/mappedfile.h"

#include "core/base/filedescriptor.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <utility>

namespace tessaly {
namespace {

// The mappings a bus error may strike, read by its handler. A few live at once at most;
// past that, files are read.
struct Guard {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0}; // 0 while the guard is being set up or let go
    std::atomic<std::size_t> length{0};
    std::atomic<bool> lost{false};
};
constexpr int GuardCount = 8;
Guard guards[GuardCount];
std::uintptr_t pageSize = 4096;
struct sigaction earlierAction {};

// A bus error inside a guarded mapping (its file shrank, or its disk failed): the page
// becomes a zero page, the guard notes the loss and the access is made again. Any other
// bus error goes to the action there was before: through the same access made again, or
// raised anew when it was sent, not caused by an access.
void OnBusError(int, siginfo_t* info, void*) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : guards) {
        const std::uintptr_t begin = guard.begin.load();
        if (begin == 0 || at - begin >= guard.length.load()) {
            continue;
        }
        void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            guard.lost = true;
            return;
        }
    }
    ::sigaction(SIGBUS, &earlierAction, nullptr);
    if (info->si_code <= 0) {
        ::raise(SIGBUS);
    }
}

bool InstallHandler() {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &earlierAction) == 0;
}

int TakeGuard(const void* begin, std::size_t length) {
    for (int i = 0; i < GuardCount; ++i) {
        if (!guards[i].taken.exchange(true)) {
            guards[i].lost = false;
            guards[i].length = length;
            guards[i].begin = reinterpret_cast<std::uintptr_t>(begin);
            return i;
        }
    }
    return -1;
}

// The file mapped and guarded: the mapping's guard, or -1 when it cannot be.
int MapGuarded(const std::string& path, std::size_t maxBytes,
               std::span<const std::uint8_t>& contents) {
    static const bool handled = InstallHandler();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!handled || file.get() < 0 || ::fstat(file.get(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_size <= 0) {
        return -1; // the reading path tells what is wrong, or reads what is there
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > maxBytes) {
        throw PlatformError(TooLargeFileText(path));
    }
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (at == MAP_FAILED) {
        return -1;
    }
    const int guard = TakeGuard(at, size);
    if (guard < 0) {
        ::munmap(at, size);
        return -1;
    }
    contents = {static_cast<const std::uint8_t*>(at), static_cast<std::size_t>(size)};
    return guard;
}

} // namespace

MappedFile::MappedFile(const std::string& path, std::size_t maxBytes)
    : path_(path), guard_(MapGuarded(path, maxBytes, contents_)) {
    if (guard_ < 0) {
        read_ = ReadWholeFile(path, maxBytes);
        contents_ = read_;
    }
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : path_(std::move(other.path_)), read_(std::move(other.read_)), contents_(other.contents_),
      guard_(std::exchange(other.guard_, -1)) {}

MappedFile::~MappedFile() {
    if (guard_ >= 0) {
        guards[guard_].begin = 0;
        ::munmap(const_cast<std::uint8_t*>(contents_.data()), contents_.size());
        guards[guard_].taken = false;
    }
}

void MappedFile::Verify() const {
    if (guard_ >= 0 && guards[guard_].lost) {
        throw FileOpenError(path_, EIO);
    }
}

} // namespace tessaly
