#include "core/base/temporaries.h"
#include "core/base/wholefile.h"
#include "support/hostile.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

const std::string Message = "tool: work: time limit of 1 s reached\n";

// The child's standard error into the file, then the action; the wait status.
int InChild(const std::string& errorFile, const std::function<void()>& action) {
    return test::ChildProcess([&] {
               const int file = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
               if (file < 0 || ::dup2(file, STDERR_FILENO) < 0) {
                   return 125;
               }
               action();
               return 0;
           })
        .Wait();
}

std::string TextOf(const std::string& file) {
    const Bytes bytes = ReadWholeFile(file);
    return {bytes.begin(), bytes.end()};
}

// When the time is up, the temporaries go, standard error says so and the process ends
// with the status given; the alarm that comes and one raised by hand are the same.
TEST(TimeLimit, SaysSoAndEndsWithTheStatusGiven) {
    for (const bool wait : {false, true}) {
        test::ScratchFolder folder;
        const std::string temporary = folder.File("temporary");
        const int status = InChild(folder.File("err"), [&] {
            WriteWholeFile(temporary, Bytes{1});
            const RemoveFileOnExit file(temporary);
            const TimeLimit limit(1, Message, 2);
            if (!wait) {
                ::raise(SIGALRM);
            }
            for (;;) {
                ::pause();
            }
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << wait << " " << status;
        EXPECT_EQ(TextOf(folder.File("err")), Message) << wait;
        EXPECT_EQ(test::NamesIn(folder.Path()), std::vector<std::string>{"err"}) << wait;
    }
}

// Once the limit is gone, no alarm is set and SIGALRM ends the process as it did before,
// without a word.
TEST(TimeLimit, EndsWithTheObject) {
    { const TimeLimit limit(100, Message, 2); }
    EXPECT_EQ(::alarm(0), 0u);
    test::ScratchFolder folder;
    const int status = InChild(folder.File("err"), [] {
        { const TimeLimit limit(100, Message, 2); }
        ::raise(SIGALRM);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << status;
    EXPECT_EQ(TextOf(folder.File("err")), "");
}

} // namespace
} // namespace tessaly
