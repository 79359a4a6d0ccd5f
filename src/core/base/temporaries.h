#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tessaly {

// A temporary file (or folder) of this process, removed when the object goes, on every
// path out of a command, unless told to keep it. While it exists its path is also
// registered with a handler of SIGINT, SIGTERM, SIGHUP and SIGALRM (a time limit) that
// removes every registered path before the signal ends the process as it otherwise would, so an
// interrupted command leaves nothing behind. The handler is installed by the first registration,
// for each of those signals that still has its default action. A process made by fork() never
// removes its parent's paths.
class RemoveFileOnExit {
  public:
    enum class Kind { File, Folder };

    RemoveFileOnExit() = default;
    explicit RemoveFileOnExit(std::string path, Kind kind = Kind::File);
    ~RemoveFileOnExit();
    RemoveFileOnExit(RemoveFileOnExit&& other) noexcept;
    RemoveFileOnExit& operator=(RemoveFileOnExit&& other) noexcept;
    RemoveFileOnExit(const RemoveFileOnExit&) = delete;
    RemoveFileOnExit& operator=(const RemoveFileOnExit&) = delete;

    const std::string& Path() const { return path_; }
    // Keeps the path: neither this object nor the signal handler removes it.
    void Keep();

  private:
    void Remove();

    std::string path_;
    Kind kind_ = Kind::File;
    pid_t owner_ = 0;
    int registration_ = -1;
};

// Makes a temporary and registers it with the signals held back in between, so that
// no signal can come after the one and before the other. make() creates the file or
// folder at the path, which it may fill in (a mkstemp pattern), and says whether it did;
// when it did not, errno is as make() left it and the object empty. Nothing between the
// making and the registering allocates, so a made temporary is never left behind.
RemoveFileOnExit MakeTemporary(RemoveFileOnExit::Kind kind, std::string path,
                               const std::function<bool(std::string& path)>& make);

// A time limit: SIGALRM comes after the given seconds. While the object exists, SIGALRM
// removes the registered temporaries as above, then writes the message to standard error
// and ends the process with the exit status, where the signal would end it silently. The
// alarm is cancelled and SIGALRM acts as before when the object goes. One at a time; the
// message is cut at 1023 bytes.
class TimeLimit {
  public:
    TimeLimit(unsigned seconds, std::string_view message, int status);
    ~TimeLimit();
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;
};

// Holds SIGINT, SIGTERM, SIGHUP and SIGALRM back for the calling thread while it exists; a signal
// that came meanwhile arrives when it goes. Keeps a set of renames from being cut in two.
class SignalsHeldBack {
  public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  private:
    sigset_t previous_;
};

} // namespace tessaly
