/*
 * Helpers for tests needing conditions only the administrator can set up: a small tmpfs standing
 * for a full or read-only disk, a forked child, an action run as nobody, plus catching a
 * PlatformError's reason and listing a folder. Where mounting or changing user is not allowed,
 * they report it rather than fail.
 */
#include "support/hostile.h"

#include "core/base/platformerror.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::test {

bool RunAsAdministrator() {
    return ::geteuid() == 0;
}

SmallDisk::SmallDisk(std::size_t kibibytes) {
    const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0777";
    // A failed mount only leaves mounted_ false; mode 0777 lets any user write into the disk until
    // its size in KiB is used up.
    mounted_ = ::mount("tessaly-test", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool SmallDisk::MakeReadOnly() {
    return mounted_ &&
           ::mount(nullptr, folder_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
}

ChildProcess::ChildProcess(const std::function<int()>& action) : pid_(::fork()) {
    // fork returned 0, so this is the child: it runs the action and exits with its result, never
    // returning to the test.
    if (pid_ == 0) {
        std::exit(action());
    }
}

int ChildProcess::Wait() {
    int status = -1;
    // Retries when a signal interrupts the wait; any other failure leaves status at -1.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

pid_t EndedProcessId() {
    const pid_t pid = ::fork();
    // _exit ends the child without running exit handlers; once reaped below, its pid names no
    // running process.
    if (pid == 0) {
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid;
}

std::optional<int> RunAsNobody(const std::function<int()>& action) {
    if (!RunAsAdministrator()) {
        return std::nullopt;
    }
    return ChildProcess([&] {
               // Groups and gid must go before the uid, since once the uid is nobody they can no
               // longer be changed; if any step fails the action is not run.
               const bool dropped = ::setgroups(0, nullptr) == 0 &&
                                    ::setresgid(NobodyId, NobodyId, NobodyId) == 0 &&
                                    ::setresuid(NobodyId, NobodyId, NobodyId) == 0;
               return dropped ? action() : 125;
           })
        .Wait();
}

int ReasonOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.Reason();
    }
    return NoErrorRaised;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing folder yields no names instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> HiddenNamesIn(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : NamesIn(folder)) {
        if (name.front() == '.') {
            hidden.push_back(name);
        }
    }
    return hidden;
}

} // namespace tessaly::test
