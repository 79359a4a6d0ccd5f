/*
 * Tests reading and writing whole files: round trips, the error kind and text on failure, and the
 * errno-style reason each failure carries. Errors are sorted by ErrorOf, which turns the exception
 * caught into a prefix and the error's text. It also checks that a size too large is refused
 * before reading. WriteScratchFile must make a fresh file with mode 0600 that goes when its
 * RemoveFileOnExit goes. It must refuse and leave untouched any file, FIFO or link already
 * standing in its place.
 */
#include "core/base/outputset.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "support/hostile.h"
#include "support/scratchfolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

// The kind of error an action raises, and its text.
std::string ErrorOf(const std::function<void()>& action) {
    // The two narrower kinds are tried before PlatformError, so each gets its own prefix.
    try {
        action();
    } catch (const FileOpenError& error) {
        return std::string("open: ") + error.what();
    } catch (const FileCreateError& error) {
        return std::string("create: ") + error.what();
    } catch (const PlatformError& error) {
        return std::string("other: ") + error.what();
    }
    // Reached only when the action throws nothing.
    return "no error";
}

TEST(WholeFile, WritesAndReadsBack) {
    test::ScratchFolder folder;
    const Bytes bytes{1, 2, 3, 0, 255};
    WriteWholeFile(folder.File("a"), bytes);
    EXPECT_EQ(ReadWholeFile(folder.File("a")), bytes);
    // Writing a shorter content over a longer one leaves only the new bytes.
    WriteWholeFile(folder.File("a"), Bytes{9});
    EXPECT_EQ(ReadWholeFile(folder.File("a")), Bytes{9});
}

TEST(WholeFile, FailuresCarryThePlatformTexts) {
    test::ScratchFolder folder;
    const std::string missing = folder.File("missing");
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(missing); }),
              "open: ファイル " + missing + " は開けません");
    const std::string bad = folder.File("no/such/dir");
    EXPECT_EQ(ErrorOf([&] { WriteWholeFile(bad, {}); }),
              "create: ファイル " + bad + " を作成できません");
    // The atomic write reports a missing folder with the same error kind and text as the plain
    // write.
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(bad, {}); }),
              "create: ファイル " + bad + " を作成できません");
    WriteWholeFile(folder.File("big"), Bytes(100, 7));
    // The limit of 99 is one byte under the file's 100, which is enough to refuse it.
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(folder.File("big"), 99); }),
              "other: The file " + folder.File("big") + " is too large");
    try {
        WriteWholeFile(bad, {});
    } catch (const PlatformError& error) {
        // Beyond its text, the error carries its kind and the path it concerns.
        EXPECT_EQ(error.TextKind(), PlatformError::Kind::CannotCreate);
        EXPECT_EQ(error.Subject(), bad);
    }
}

// Each failure carries the reason of the call that failed, or of the kind of file found.
TEST(WholeFile, FailuresCarryTheirReason) {
    test::ScratchFolder folder;
    const std::string dir = folder.File("dir");
    const std::string fifo = folder.File("fifo");
    const std::string readOnly = folder.File("readonly");
    const std::string missing = folder.File("missing");
    const std::string inMissing = folder.File("missing/a");
    // A single 300-byte name is longer than common file systems allow for one name.
    const std::string tooLong = folder.File(std::string(300, 'n'));
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteWholeFile(readOnly, Bytes{1});
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const Bytes bytes{1, 2};
    struct Case {
        const char* name;
        std::function<void()> action;
        int reason;
    };
    const Case cases[] = {
        {"read a missing file", [&] { ReadWholeFile(missing); }, ENOENT},
        {"read a folder", [&] { ReadWholeFile(dir); }, EISDIR},
        {"read the start of a folder", [&] { ReadFileStart(dir, 4); }, EISDIR},
        {"read a FIFO", [&] { ReadWholeFile(fifo); }, NotARegularFile},
        {"read a name too long", [&] { ReadWholeFile(tooLong); }, ENAMETOOLONG},
        {"write into a missing folder", [&] { WriteWholeFile(inMissing, bytes); }, ENOENT},
        {"write a folder", [&] { WriteWholeFile(dir, bytes); }, EISDIR},
        {"replace into a missing folder", [&] { WriteFileAtomically(inMissing, bytes); }, ENOENT},
        {"replace a folder", [&] { WriteFileAtomically(dir, bytes); }, EISDIR},
        {"replace a FIFO", [&] { WriteFileAtomically(fifo, bytes); }, NotARegularFile},
        {"replace a read-only file", [&] { WriteFileAtomically(readOnly, bytes); }, EACCES},
        {"replace a name too long", [&] { WriteFileAtomically(tooLong, bytes); }, ENAMETOOLONG},
        {"scratch file in a missing folder", [&] { (void)WriteScratchFile(inMissing, bytes); },
         ENOENT},
        {"a folder where a file stands", [&] { OutputSet().CreateFolder(readOnly + "/a"); },
         ENOTDIR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::ReasonOf(c.action), c.reason) << c.name;
    }
    // The failed replacement left the read-only file's content as it was.
    EXPECT_EQ(ReadWholeFile(readOnly), Bytes{1});
}

TEST(WholeFile, ReasonsInTheCLibrarysWords) {
    EXPECT_EQ(SystemReasonText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemReasonText(ENOSPC), "No space left on device");
    EXPECT_EQ(SystemReasonText(NotARegularFile), "Not a regular file");
    // Reason 0 gives an empty text.
    EXPECT_EQ(SystemReasonText(0), "");
}

// The size the file system reports is checked before reading: a sparse file far past
// the limit is refused without its bytes being read.
TEST(WholeFile, ATooLargeFileIsRefusedByItsSize) {
    test::ScratchFolder folder;
    WriteWholeFile(folder.File("big"), Bytes(100, 7));
    // Extending the file to 2^40 bytes makes it sparse, so its size is large while the disk holds
    // almost nothing.
    ASSERT_EQ(::truncate(folder.File("big").c_str(), off_t{1} << 40), 0);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(folder.File("big")); }),
              "other: The file " + folder.File("big") + " is too large");
    // Reading only the start is not refused by the size, and gives the first three bytes.
    EXPECT_EQ(ReadFileStart(folder.File("big"), 3), (Bytes{7, 7, 7}));
}

TEST(WholeFile, ReadsOnlyRegularFiles) {
    test::ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    EXPECT_THROW(ReadWholeFile(folder.File("fifo")), PlatformError);
    // A folder is refused just as the FIFO is.
    EXPECT_THROW(ReadWholeFile(folder.Path()), PlatformError);
}

// A scratch file is always a fresh file of this user's alone: whatever stands in its
// place (a file of someone else's, a FIFO, a link) is refused and left as it is.
TEST(WholeFile, ScratchFilesAreFreshAndPrivate) {
    test::ScratchFolder folder;
    const std::string scratch = folder.File("qelbtmp.bmp");
    {
        const RemoveFileOnExit file = WriteScratchFile(scratch, Bytes{1});
        struct stat status {};
        ASSERT_EQ(::stat(scratch.c_str(), &status), 0);
        // Only the owner may read or write the scratch file.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadWholeFile(scratch), Bytes{1});
    }
    // The file goes at the end of the block, when its RemoveFileOnExit is destroyed.
    EXPECT_NE(::access(scratch.c_str(), F_OK), 0) << "removed when its owner goes";

    const std::string victim = folder.File("victim");
    const std::pair<const char*, std::function<void()>> planted[] = {
        {"a file of someone else's",
         [&] {
             // Without administrator rights the file stays this user's, but its 0666 mode still
             // marks it as open to others.
             WriteWholeFile(scratch, Bytes{42});
             ::chmod(scratch.c_str(), 0666);
             if (test::RunAsAdministrator()) {
                 ASSERT_EQ(::chown(scratch.c_str(), test::NobodyId, test::NobodyId), 0);
             }
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(scratch.c_str(), 0666), 0); }},
        {"a link", [&] { ASSERT_EQ(::symlink(victim.c_str(), scratch.c_str()), 0); }},
        {"a dangling link", [&] { ASSERT_EQ(::symlink("nowhere", scratch.c_str()), 0); }},
    };
    for (const auto& [name, plant] : planted) {
        // The victim is rewritten and the earlier plant unlinked, so each case starts from the
        // same state.
        WriteWholeFile(victim, Bytes{42});
        ::unlink(scratch.c_str());
        plant();
        struct stat before {};
        ASSERT_EQ(::lstat(scratch.c_str(), &before), 0) << name;
        EXPECT_THROW((void)WriteScratchFile(scratch, Bytes{1, 2, 3}), PlatformError) << name;
        struct stat after {};
        ASSERT_EQ(::lstat(scratch.c_str(), &after), 0) << name;
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_uid, before.st_uid) << name;
        EXPECT_EQ(after.st_mode, before.st_mode) << name;
        EXPECT_EQ(after.st_size, before.st_size) << name;
        // The victim keeps its bytes, so neither link was followed when the write was refused.
        EXPECT_EQ(ReadWholeFile(victim), Bytes{42}) << name;
    }
}

} // namespace
} // namespace tessaly
