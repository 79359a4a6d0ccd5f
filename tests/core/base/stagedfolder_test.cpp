// Whole outputs when the process is killed at any step, when a second writer writes the
// same folder, and what killed processes left behind.

#include "core/base/faultpoint.h"
#include "core/base/filedescriptor.h"
#include "core/base/leftovers.h"
#include "core/base/outputset.h"
#include "core/base/platformerror.h"
#include "support/hostile.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

using Contents = std::map<std::string, Bytes>;

const Bytes Mine{'m', 'i', 'n', 'e'};
constexpr int FileCount = 5;

// The files one writer writes: the same names, each writer's own bytes.
Contents Written(char writer) {
    Contents files;
    for (int i = 0; i < FileCount; ++i) {
        files["f" + std::to_string(i)] = Bytes(100 + i, static_cast<std::uint8_t>(writer));
    }
    return files;
}

void Write(const std::string& folder, const Contents& files) {
    OutputSet output;
    output.CreateFolder(folder);
    for (const auto& [name, bytes] : files) {
        output.Add(folder + "/" + name, bytes);
    }
    output.Commit();
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// The folder's files but those starting with "." and the user's own file.
Contents Read(const std::string& folder) {
    Contents files;
    for (const std::string& name : test::NamesIn(folder)) {
        if (name.front() != '.' && name != "mine" &&
            !S_ISDIR(StatusOf(folder + "/" + name).st_mode)) {
            files[name] = ReadWholeFile(folder + "/" + name);
        }
    }
    return files;
}

// The fault hook of a child process: it ends the process at step stopAt, as SIGKILL would.
int stopAt = 0;
int step = 0;
void EndAtStep() {
    if (++step == stopAt) {
        ::_exit(99);
    }
}

// A file that another program writes into the folder while it is being swapped.
std::string lateFile;
void WriteLateFileAtStep() {
    if (++step == stopAt) {
        WriteWholeFile(lateFile, Mine);
    }
}

// Pipes that hold a writer at its last step before Commit() until both writers are there.
int readyPipe[2];
int goPipe[2];
void MeetBeforeCommit() {
    if (++step == FileCount) {
        char byte = 0;
        EXPECT_EQ(::write(readyPipe[1], &byte, 1), 1);
        EXPECT_EQ(::read(goPipe[0], &byte, 1), 1);
    }
}

class StagedFolderTest : public testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder.File(name); }
    test::ScratchFolder folder;
};

// Killed at every step in turn, the folder holds all the old files or all the new ones,
// the user's own file kept; the next write removes what the killed process left.
TEST_F(StagedFolderTest, KilledAtAnyStepTheFolderIsOldOrNewWhole) {
    struct Case {
        const char* name;
        bool existed;
    };
    for (const Case c : {Case{"over earlier files", true}, Case{"a new folder", false}}) {
        const std::string out = File(std::string("out-") + (c.existed ? "old" : "new"));
        if (c.existed) {
            Write(out, Written('a'));
            WriteWholeFile(out + "/mine", Mine);
        }
        bool sawOld = false;
        bool sawNew = false;
        for (stopAt = 1;; ++stopAt) {
            test::ChildProcess child([&] {
                OutputFaultHookSlot() = EndAtStep;
                Write(out, Written('b'));
                return 0;
            });
            const int status = child.Wait();
            const Contents now = Read(out);
            const bool isNew = now == Written('b');
            EXPECT_TRUE(isNew || now == (c.existed ? Written('a') : Contents{}))
                << c.name << ", step " << stopAt;
            if (c.existed) {
                EXPECT_EQ(ReadWholeFile(out + "/mine"), Mine) << c.name;
            }
            sawNew |= isNew;
            sawOld |= !isNew;
            OutputSet().CreateFolder(out); // the next write
            EXPECT_EQ(test::HiddenNamesIn(folder.Path()), std::vector<std::string>{}) << c.name;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                break;
            }
            if (isNew && c.existed) {
                Write(out, Written('a'));
            } else if (isNew) {
                std::filesystem::remove_all(out);
            }
        }
        EXPECT_TRUE(sawOld && sawNew) << c.name;
        EXPECT_TRUE(test::HiddenNamesIn(out).empty()) << c.name;
    }
}

// The same for a single file: killed at every step, it is old or new, and what the
// process left goes with the next write into its folder.
TEST_F(StagedFolderTest, KilledAtAnyStepASingleFileIsOldOrNew) {
    const Bytes old = Written('a').begin()->second;
    const Bytes made = Written('b').begin()->second;
    WriteWholeFile(File("file"), old);
    bool sawOld = false;
    bool sawNew = false;
    bool sawLeftover = false;
    for (stopAt = 1;; ++stopAt) {
        test::ChildProcess child([&] {
            OutputFaultHookSlot() = EndAtStep;
            WriteFileAtomically(File("file"), made);
            return 0;
        });
        const int status = child.Wait();
        const Bytes now = ReadWholeFile(File("file"));
        EXPECT_TRUE(now == old || now == made) << "step " << stopAt;
        sawOld |= now == old;
        sawNew |= now == made;
        sawLeftover |= !test::HiddenNamesIn(folder.Path()).empty();
        WriteFileAtomically(File("file"), old); // the next write
        EXPECT_EQ(test::HiddenNamesIn(folder.Path()), std::vector<std::string>{});
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            break;
        }
    }
    EXPECT_TRUE(sawOld && sawNew && sawLeftover);
}

// Two writers held until both have staged their files: the folder ends with one
// writer's files, whole, and the user's file.
TEST_F(StagedFolderTest, TwoWritersEndWithOneWhole) {
    const std::string out = File("out");
    Write(out, Written('a'));
    WriteWholeFile(out + "/mine", Mine);
    ASSERT_EQ(::pipe(readyPipe), 0);
    ASSERT_EQ(::pipe(goPipe), 0);
    for (int round = 0; round < 10; ++round) {
        const auto writer = [&](char which) {
            return test::ChildProcess([&out, which] {
                step = 0;
                OutputFaultHookSlot() = MeetBeforeCommit;
                Write(out, Written(which));
                return 0;
            });
        };
        test::ChildProcess first = writer('b');
        test::ChildProcess second = writer('c');
        char bytes[2];
        ASSERT_EQ(::read(readyPipe[0], bytes, 1) + ::read(readyPipe[0], bytes + 1, 1), 2);
        ASSERT_EQ(::write(goPipe[1], bytes, 2), 2);
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
        const Contents now = Read(out);
        EXPECT_TRUE(now == Written('b') || now == Written('c')) << "round " << round;
        EXPECT_EQ(ReadWholeFile(out + "/mine"), Mine);
        EXPECT_TRUE(test::HiddenNamesIn(folder.Path()).empty()) << "round " << round;
    }
    for (int fd : {readyPipe[0], readyPipe[1], goPipe[0], goPipe[1]}) {
        ::close(fd);
    }
}

// The folder keeps its mode, a link to it stays a link, and a file that appears in it
// while the new content is staged is kept; a folder holding a subfolder is written file
// by file.
TEST_F(StagedFolderTest, TheFolderKeepsWhatIsNotOurs) {
    const std::string out = File("out");
    Write(out, Written('a'));
    WriteWholeFile(out + "/mine", Mine);
    ::chmod(out.c_str(), 0750);
    ASSERT_EQ(::symlink("out", File("link").c_str()), 0);
    const ino_t before = StatusOf(out).st_ino;
    // The files staged, the lock taken, the user's file linked: then "late" appears.
    stopAt = FileCount + 2;
    step = 0;
    lateFile = out + "/late";
    OutputFaultHookSlot() = WriteLateFileAtStep;
    Write(File("link/"), Written('b'));
    OutputFaultHookSlot() = nullptr;
    EXPECT_NE(StatusOf(out).st_ino, before) << "swapped";
    EXPECT_EQ(ReadWholeFile(lateFile), Mine);
    EXPECT_EQ(ReadWholeFile(out + "/mine"), Mine);
    Contents now = Read(out);
    EXPECT_EQ(now.erase("late"), 1u);
    EXPECT_EQ(now, Written('b'));
    EXPECT_EQ(StatusOf(out).st_mode & 07777, 0750u);
    EXPECT_TRUE(S_ISLNK(StatusOf(File("link")).st_mode));

    ASSERT_EQ(::mkdir(File("out/sub").c_str(), 0755), 0);
    const ino_t swapped = StatusOf(out).st_ino;
    Write(out, Written('c'));
    EXPECT_EQ(StatusOf(out).st_ino, swapped) << "written file by file";
    now = Read(out);
    now.erase("late");
    EXPECT_EQ(now, Written('c'));
    EXPECT_TRUE(test::HiddenNamesIn(folder.Path()).empty());
    EXPECT_TRUE(test::HiddenNamesIn(out).empty());
}

// What a process now gone left (a temporary file, a staging folder with its files) goes
// at the next write into that folder; what a running process has (seen by its id, or
// held in use by another process whose id cannot be seen), what another user has, and
// names of another form are kept.
TEST_F(StagedFolderTest, LeftoversOfEndedProcessesGoAtTheNextWrite) {
    const std::string gone = std::to_string(test::EndedProcessId());
    const std::string live = std::to_string(::getppid());
    enum Kind { Ours, Held, Others };
    struct Case {
        std::string name;
        bool folder;
        Kind kind;
        bool removed;
    };
    const Case cases[] = {
        {".a.tsy" + gone + "-Ab12Cd", false, Ours, true},
        {".out.tsy" + gone + "-Xy34Zw", true, Ours, true},
        {".b.tsy" + live + "-Ab12Cd", false, Ours, false},
        {".c.tsy" + gone + "-Ab12C", false, Ours, false},
        {"d.tsy" + gone + "-Ab12Cd", false, Ours, false},
        {".e.tsy" + gone + "-Ab12Cd", false, Others, false},
        {".f.tsy" + gone + "-Ab12Cd", false, Held, false},
        {".g.tsy" + gone + "-Xy34Zw", true, Held, false},
    };
    const bool administrator = test::RunAsAdministrator();
    std::vector<FileDescriptor> held;
    for (const Case& c : cases) {
        if (c.folder) {
            ASSERT_EQ(::mkdir(File(c.name).c_str(), 0700), 0);
        }
        WriteWholeFile(c.folder ? File(c.name + "/f0") : File(c.name), Mine);
        if (c.kind == Others) {
            ASSERT_EQ(::lchown(File(c.name).c_str(), test::NobodyId, test::NobodyId) == 0,
                      administrator);
        } else if (c.kind == Held) {
            held.emplace_back(::open(File(c.name).c_str(), O_RDONLY));
            ASSERT_TRUE(MarkInUse(held.back().get()));
        }
    }
    WriteFileAtomically(File("x"), Mine);
    for (const Case& c : cases) {
        if (c.kind != Others || administrator) {
            EXPECT_EQ(::access(File(c.name).c_str(), F_OK) != 0, c.removed) << c.name;
        }
    }
}

} // namespace
} // namespace tessaly
