/*
 * Checks two file helpers: FileHolds, which says whether a path names a file whose length and
 * bytes equal a buffer, and MoveToNewFile, which gives a file a name that must not exist yet.
 * Within one file system the file is moved; across file systems it is copied and the source
 * removed. Failures come as PlatformError, or FileCreateError naming the target, carrying the
 * system's reason, and they leave source and target as they were.
 */
#include "core/base/keptfile.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "support/scratchfolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

// Bytes of a size that spans several of the pieces the functions read.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // i*31+seed wraps modulo 256, so neighbouring bytes differ and a shifted or misplaced read
        // would show.
        bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    }
    return bytes;
}

TEST(KeptFile, FileHoldsComparesEveryByteAndTheLength) {
    test::ScratchFolder folder;
    const std::string path = folder.File("edited.bmp");
    const Bytes bytes = Pattern(200000, 1);
    WriteWholeFile(path, bytes);
    EXPECT_TRUE(FileHolds(path, bytes));
    Bytes changed = bytes;
    // One bit flipped deep in the file must be found, and so must a length one short or one over.
    changed[150000] ^= 1;
    const Bytes shorter(bytes.begin(), bytes.end() - 1);
    Bytes longer = bytes;
    longer.push_back(0);
    for (const Bytes* other : std::initializer_list<const Bytes*>{&changed, &shorter, &longer}) {
        EXPECT_FALSE(FileHolds(path, *other));
    }
    WriteWholeFile(path, {});
    EXPECT_TRUE(FileHolds(path, {}));
    EXPECT_FALSE(FileHolds(folder.File("missing"), {}));
    EXPECT_FALSE(FileHolds(folder.Path(), {})); // a folder holds no bytes
}

// Within a file system the file is moved; from another it is copied and the source
// removed; a taken target is refused and the source stays.
TEST(KeptFile, MoveToNewFileMovesOrCopiesAndNeverReplaces) {
    test::ScratchFolder folder;
    // mkdtemp makes a folder under /dev/shm, usually a memory file system apart from the scratch
    // folder, so the move there must copy; if it cannot be made, only the same-file-system case
    // runs.
    char shm[] = "/dev/shm/tessaly-kept-XXXXXX";
    const bool otherFileSystem = ::mkdtemp(shm) != nullptr;
    const std::string sources[] = {folder.File("same.bmp"),
                                   otherFileSystem ? std::string(shm) + "/other.bmp" : ""};
    int n = 0;
    for (const std::string& source : sources) {
        if (source.empty()) {
            continue;
        }
        const Bytes bytes = Pattern(300000, static_cast<std::uint8_t>(n));
        WriteWholeFile(source, bytes);
        const std::string target = folder.File("kept" + std::to_string(n++) + ".bmp");
        MoveToNewFile(source, target);
        EXPECT_TRUE(FileHolds(target, bytes)) << source;
        EXPECT_FALSE(std::filesystem::exists(source)) << source;

        // A new source and an occupied target: the move must fail with EEXIST and change neither
        // file.
        WriteWholeFile(source, Bytes{1, 2});
        try {
            MoveToNewFile(source, target);
            ADD_FAILURE() << "a taken target was replaced";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Reason(), EEXIST);
        }
        EXPECT_TRUE(FileHolds(target, bytes)) << source;
        EXPECT_TRUE(FileHolds(source, Bytes{1, 2})) << source;
        ::unlink(source.c_str());
    }
    if (otherFileSystem) {
        std::filesystem::remove_all(shm);
    }
}

TEST(KeptFile, AFailedCopyLeavesNoPartAndNamesTheTarget) {
    test::ScratchFolder folder;
    const std::string source = folder.File("edited.bmp");
    WriteWholeFile(source, Bytes{1, 2, 3});
    // The target's folder does not exist, so creating the target fails with ENOENT, and the error
    // must name the target, not the source.
    const std::string target = folder.File("no folder/kept.bmp");
    try {
        MoveToNewFile(source, target);
        ADD_FAILURE() << "moved into a missing folder";
    } catch (const FileCreateError& error) {
        EXPECT_EQ(error.Subject(), target);
        EXPECT_EQ(error.Reason(), ENOENT);
    }
    EXPECT_TRUE(FileHolds(source, Bytes{1, 2, 3}));
}

} // namespace
} // namespace tessaly
