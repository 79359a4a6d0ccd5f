/*
 * Checks WriteFileAtomically and OutputSet, which write new contents so that a target is either
 * fully replaced or left as it was. A single write is tried on many kinds of target, under other
 * users' permissions and on full and read-only disks. An OutputSet gathers folders and files
 * through CreateFolder, Reserve and Add and makes them appear only on Commit; destroying it
 * uncommitted, or one of the terminating signals tested, undoes all of it. Refusals are
 * PlatformErrors naming the target and carrying the system's reason, and tests needing
 * administrator rights skip without them.
 */
#include "core/base/outputset.h"
#include "core/base/platformerror.h"
#include "support/hostile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

const Bytes Old{'o', 'l', 'd'};
const Bytes New{'n', 'e', 'w', '!'};

// lstat describes a link itself, not what it points to, so a link can be seen to stay a link; on
// failure the zeroed struct is returned.
struct stat StatusOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// The subject of the cannot-create error that writing raises, or "" when it succeeds.
std::string RefusedTarget(const std::function<void()>& write) {
    try {
        write();
    } catch (const PlatformError& error) {
        // Every refusal must be of the cannot-create kind, whatever its cause.
        EXPECT_EQ(error.TextKind(), PlatformError::Kind::CannotCreate);
        return error.Subject();
    }
    return {};
}

class OutputSetTest : public testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder.File(name); }
    // The mode is set after writing, so it is exact whatever the umask.
    void Plant(const std::string& name, mode_t mode = 0644) const {
        WriteWholeFile(File(name), Old);
        ::chmod(File(name).c_str(), mode);
    }
    test::ScratchFolder folder;
};

// Each kind of target: what is written, where, with which mode; or refused with the
// cannot-create error naming the target, the planted file as it was. No temporary
// file stays in any case.
TEST_F(OutputSetTest, TargetsAreReplacedHonestlyOrRefused) {
    const std::string longName(255, 'n');
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string target;
        std::string written; // the file that gets the bytes; "" when refused
        mode_t mode;
    };
    // The umask can only be read by setting it, so it is set to 0 and put straight back; new files
    // are expected to get 0666 less the mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const Case cases[] = {
        {"a new file", [] {}, File("new"), File("new"), 0666 & ~mask},
        {"an existing file keeps its mode", [&] { Plant("kept", 0640); }, File("kept"),
         File("kept"), 0640},
        {"a read-only file", [&] { Plant("readonly", 0444); }, File("readonly"), "", 0444},
        {"a link is written through",
         [&] {
             Plant("linked", 0604);
             EXPECT_EQ(::symlink("linked", File("link").c_str()), 0);
         },
         File("link"), File("linked"), 0604},
        {"a link to a link to a new file",
         [&] {
             // A two-step chain ends in an absolute path to a file not yet made, and the write
             // must create that final file.
             EXPECT_EQ(::symlink("second", File("first").c_str()), 0);
             EXPECT_EQ(::symlink(File("made").c_str(), File("second").c_str()), 0);
         },
         File("first"), File("made"), 0666 & ~mask},
        {"a name of 255 bytes", [&] { Plant(longName, 0600); }, File(longName), File(longName),
         0600},
        {"a missing folder", [] {}, File("missing/x"), "", 0},
        {"a folder", [&] { ::mkdir(File("folder").c_str(), 0755); }, File("folder"), "", 0},
        {"a FIFO", [&] { ::mkfifo(File("fifo").c_str(), 0666); }, File("fifo"), "", 0},
        {"a link loop", [&] { EXPECT_EQ(::symlink("loop", File("loop").c_str()), 0); },
         File("loop"), "", 0},
    };
    for (const Case& c : cases) {
        c.plant();
        const std::string refused = RefusedTarget([&] { WriteFileAtomically(c.target, New); });
        if (c.written.empty()) {
            EXPECT_EQ(refused, c.target) << c.name;
        } else {
            EXPECT_EQ(refused, "") << c.name;
            EXPECT_EQ(ReadWholeFile(c.written), New) << c.name;
            // Only permission bits are compared: an existing file keeps its mode, a link's target
            // keeps its own, and new files get 0666 less the umask.
            EXPECT_EQ(StatusOf(c.written).st_mode & 07777, c.mode) << c.name;
        }
        // No hidden temporary file may remain after a success or a refusal.
        EXPECT_TRUE(test::HiddenNamesIn(folder.Path()).empty()) << c.name;
    }
    // Writing through the link replaced the linked file, not the link.
    EXPECT_TRUE(S_ISLNK(StatusOf(File("link")).st_mode));
    // The refused read-only file still holds the planted bytes.
    EXPECT_EQ(ReadWholeFile(File("readonly")), Old);
}

// As an ordinary user: a file of someone else's is refused even in a folder the user
// may write, and a file the user may write in a folder they may not is written in place.
TEST_F(OutputSetTest, AsAnOrdinaryUserPermissionsDecide) {
    ::chmod(folder.Path().c_str(), 0777);
    ::mkdir(File("closed").c_str(), 0755);
    // The folder is open to everyone, so another user could put a new file beside this one; the
    // write must still be refused because that user may not write the file itself.
    Plant("others", 0644);
    // "closed" is 0755, so the other user cannot make a temporary file there, but this 0666 file
    // can be written over.
    Plant("closed/open", 0666);
    // The inode is recorded to prove the file was rewritten in place rather than replaced by a new
    // one.
    const ino_t inode = StatusOf(File("closed/open")).st_ino;
    const std::optional<int> status = test::RunAsNobody([&] {
        const bool othersRefused =
            RefusedTarget([&] { WriteFileAtomically(File("others"), New); }) == File("others");
        const bool inPlace =
            RefusedTarget([&] { WriteFileAtomically(File("closed/open"), New); }).empty();
        // The result comes back as the exit status: 0 only when both expectations held.
        return othersRefused && inPlace ? 0 : 1;
    });
    // No value means the switch to another user could not be made.
    if (!status) {
        GTEST_SKIP() << "needs the administrator to become another user";
    }
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ReadWholeFile(File("others")), Old);
    EXPECT_EQ(ReadWholeFile(File("closed/open")), New);
    EXPECT_EQ(StatusOf(File("closed/open")).st_ino, inode) << "written in place";
    EXPECT_TRUE(test::HiddenNamesIn(File("closed")).empty());
}

TEST_F(OutputSetTest, AllOrNothing) {
    Plant("a");
    {
        OutputSet output;
        output.CreateFolder(File("made/deeper"));
        output.Add(File("a"), New);
        output.Add(File("made/deeper/b"), New);
        // Adding into a missing folder throws, and leaving the block destroys the set uncommitted.
        EXPECT_THROW(output.Add(File("missing/c"), New), PlatformError);
    }
    EXPECT_EQ(ReadWholeFile(File("a")), Old);
    // Only the planted file is left: the folders made and every temporary file are gone.
    EXPECT_EQ(test::NamesIn(folder.Path()), std::vector<std::string>{"a"});

    OutputSet output;
    output.CreateFolder(File("made/deeper"));
    // b is reserved before it is added, and the commit still writes it like the others.
    output.Reserve(File("b"));
    output.Add(File("a"), New);
    output.Add(File("made/deeper/c"), New);
    output.Add(File("b"), New);
    output.Commit();
    EXPECT_EQ(ReadWholeFile(File("a")), New);
    EXPECT_EQ(ReadWholeFile(File("b")), New);
    EXPECT_EQ(ReadWholeFile(File("made/deeper/c")), New);
    EXPECT_TRUE(test::HiddenNamesIn(folder.Path()).empty());
}

// A single file is made without a name and named only when complete, so nothing of it
// shows in the folder before Commit().
TEST_F(OutputSetTest, ASingleFileHasNoNameUntilCommitted) {
    // The probe checks that this file system makes unnamed files with O_TMPFILE; if not, the test
    // is skipped.
    const int probe = ::open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the file system makes no unnamed files";
    }
    ::close(probe);
    Plant("a");
    OutputSet output;
    output.Add(File("a"), New);
    // Before Commit the folder lists only the old file, still with its old contents.
    EXPECT_EQ(test::NamesIn(folder.Path()), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadWholeFile(File("a")), Old);
    output.Commit();
    EXPECT_EQ(ReadWholeFile(File("a")), New);
    EXPECT_EQ(test::NamesIn(folder.Path()), std::vector<std::string>{"a"});
}

TEST_F(OutputSetTest, AFullDiskLeavesTheOldFiles) {
    test::SmallDisk disk(64);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs the administrator to mount a small disk";
    }
    WriteWholeFile(disk.File("a"), Old);
    WriteWholeFile(disk.File("b"), Old);
    // A single write of 100 KiB must fail on this disk and leave a unchanged.
    EXPECT_THROW(WriteFileAtomically(disk.File("a"), Bytes(100 << 10, 1)), PlatformError);
    {
        OutputSet output;
        output.Add(disk.File("a"), Bytes(30 << 10, 1));
        // The first 30 KiB are taken, the next 40 KiB must be refused, and leaving the block drops
        // the first as well.
        EXPECT_THROW(output.Add(disk.File("b"), Bytes(40 << 10, 2)), PlatformError);
    }
    EXPECT_EQ(ReadWholeFile(disk.File("a")), Old);
    EXPECT_EQ(ReadWholeFile(disk.File("b")), Old);
    // No temporary file is left on the disk.
    EXPECT_EQ(test::NamesIn(disk.Path()), (std::vector<std::string>{"a", "b"}));
}

// The system's reasons that only a full disk, a read-only file system and another user
// give: each refusal carries its own.
TEST_F(OutputSetTest, RefusalsCarryTheSystemsReason) {
    test::SmallDisk full(64);
    test::SmallDisk readOnly(64);
    if (!full.Mounted() || !readOnly.Mounted()) {
        GTEST_SKIP() << "needs the administrator to mount a small disk";
    }
    WriteWholeFile(readOnly.File("old"), Old);
    ASSERT_TRUE(readOnly.MakeReadOnly());
    EXPECT_EQ(test::ReasonOf([&] { WriteFileAtomically(full.File("a"), Bytes(100 << 10, 1)); }),
              ENOSPC);
    // Replacing, creating and making a folder on the read-only disk each report EROFS.
    EXPECT_EQ(test::ReasonOf([&] { WriteFileAtomically(readOnly.File("old"), New); }), EROFS);
    EXPECT_EQ(test::ReasonOf([&] { WriteFileAtomically(readOnly.File("new"), New); }), EROFS);
    EXPECT_EQ(test::ReasonOf([&] { OutputSet().CreateFolder(readOnly.File("d")); }), EROFS);
    EXPECT_EQ(ReadWholeFile(readOnly.File("old")), Old);

    ::chmod(folder.Path().c_str(), 0755);
    // With the folder 0755 and the file 0600, another user may not read, replace or create here,
    // and each attempt must report EACCES.
    Plant("private", 0600);
    const std::optional<int> status = test::RunAsNobody([&] {
        const int read = test::ReasonOf([&] { ReadWholeFile(File("private")); });
        const int write = test::ReasonOf([&] { WriteFileAtomically(File("private"), New); });
        const int create = test::ReasonOf([&] { WriteFileAtomically(File("new"), New); });
        return read == EACCES && write == EACCES && create == EACCES ? 0 : 1;
    });
    // The disks above were mounted, so switching user is expected to work here and is not skipped.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << "permission denied for reading, replacing and creating";
}

// A signal that ends the process (SIGALRM: a time limit) before the set is committed
// removes its temporary files and the folders it made; the targets stay as they were.
TEST_F(OutputSetTest, ASignalLeavesNothingBehind) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) {
        Plant("a");
        // Each signal is raised in its own child, so the process can die of it.
        test::ChildProcess child([&] {
            OutputSet output;
            output.CreateFolder(File("made"));
            output.Add(File("a"), New);
            output.Add(File("made/b"), New);
            ::raise(signal);
            return 0;
        });
        const int status = child.Wait();
        // The child must end by the signal itself, so cleaning up does not stop the signal from
        // ending it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(ReadWholeFile(File("a")), Old) << signal;
        // Neither "made" nor any temporary file remains.
        EXPECT_EQ(test::NamesIn(folder.Path()), std::vector<std::string>{"a"}) << signal;
    }
}

} // namespace
} // namespace tessaly
