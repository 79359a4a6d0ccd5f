#include "core/base/mappedfile.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "support/hostile.h"
#include "support/scratchfolder.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

Bytes ContentsOf(const MappedFile& file) {
    return Bytes(file.Contents().begin(), file.Contents().end());
}

// Mapped or read, the bytes are the file's, and a moved file keeps them.
TEST(MappedFile, ShowsTheFilesBytes) {
    test::ScratchFolder folder;
    const Bytes bytes{1, 2, 3, 0, 255};
    const Bytes large(3 * 4096 + 5, 9);
    WriteWholeFile(folder.File("a"), bytes);
    WriteWholeFile(folder.File("large"), large);
    WriteWholeFile(folder.File("empty"), {});
    for (const auto& [name, expected] : {std::pair{"a", bytes}, {"large", large}, {"empty", {}}}) {
        MappedFile file(folder.File(name), DefaultMaxFileBytes);
        const MappedFile moved(std::move(file));
        EXPECT_EQ(ContentsOf(moved), expected) << name;
        EXPECT_NO_THROW(moved.Verify()) << name;
    }
}

// The failures of ReadWholeFile, with the same texts and reasons.
TEST(MappedFile, FailsAsAWholeReadFails) {
    test::ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    WriteWholeFile(folder.File("big"), Bytes(100, 7));
    for (const auto& [name, reason] :
         {std::pair{"missing", ENOENT}, {"fifo", NotARegularFile}, {".", EISDIR}}) {
        EXPECT_EQ(test::ReasonOf([&] { MappedFile(folder.File(name), 10); }), reason) << name;
    }
    try {
        MappedFile(folder.File("big"), 99);
        ADD_FAILURE() << "a file past the limit was taken";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.what(), TooLargeFileText(folder.File("big")));
    }
}

// A file cut short while mapped: what lay past its new end reads as zeros, without a
// bus error, and Verify says that the file could not be read.
TEST(MappedFile, AFileCutShortWhileMappedIsReported) {
    test::ScratchFolder folder;
    const std::string path = folder.File("shrinks");
    WriteWholeFile(path, Bytes(4 * 4096, 7));
    const MappedFile file(path, DefaultMaxFileBytes);
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    EXPECT_EQ(file.Contents()[4096 - 1], 7);
    EXPECT_EQ(file.Contents()[3 * 4096 + 1], 0);
    try {
        file.Verify();
        ADD_FAILURE() << "a file cut short was not reported";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.Subject(), path);
        EXPECT_EQ(error.Reason(), EIO);
    }
    const MappedFile again(path, DefaultMaxFileBytes);
    EXPECT_EQ(again.Contents().size(), 4096u);
    EXPECT_NO_THROW(again.Verify()) << "a loss is told only for the mapping it struck";
}

// The handler keeps only the bus errors of its mappings: one sent to the program still
// ends it as before.
// Ended as a bus error ends a program: killed by the signal, or under AddressSanitizer,
// whose handler the signal reaches next, with its report and a failing status.
bool EndedByBusError(int status) {
#ifdef __SANITIZE_ADDRESS__
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return true;
    }
#endif
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
}

TEST(MappedFile, OtherBusErrorsStillEndTheProgram) {
    test::ScratchFolder folder;
    WriteWholeFile(folder.File("a"), Bytes(10, 1));
    const MappedFile file(folder.File("a"), DefaultMaxFileBytes);
    EXPECT_EXIT(std::raise(SIGBUS), EndedByBusError, "");
}

} // namespace
} // namespace tessaly
