/*
 * Checks where the program's folder and the scratch files are placed. EnvironmentVariable points
 * TEMP or XDG_RUNTIME_DIR at a fresh folder for one test and restores it when the test ends. Tests
 * then read ScratchDir, PackageScratchPath, PictureScratchPath and TakeScratchFolderNote and
 * inspect the folders on disk with lstat. Child processes show that the scratch folder goes when
 * its process ends, and that folders left by ended processes go at the next start.
 */
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "support/hostile.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

TEST(ProgramDir, KeepsNoTrailingSeparator) {
    // The root case gives an empty folder rather than "/", and a bare name gives ".".
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tools/tessaly", "/opt/tools"},
        {"/tessaly", ""},
        {"tessaly", "."},
    };
    for (const auto& [file, folder] : cases) {
        EXPECT_EQ(ProgramDirOf(file), folder) << file;
    }
}

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        // A null value unsets the variable instead of setting it to an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the value saved at construction, or unsets the variable if it had none.
    ~EnvironmentVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    // Kept as a pointer, so the name must outlive this object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::string FolderOf(const std::string& path) {
    // With no '/' in the path, find_last_of gives npos and the whole path comes back; "/a/b/c"
    // gives "/a/b".
    return path.substr(0, path.find_last_of('/'));
}

bool IsPrivateFolder(const std::string& folder) {
    struct stat status {};
    // lstat does not follow a link, so a link fails S_ISDIR; the mask keeps the permission bits,
    // and 0700 means only the owner may read, write or enter.
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

TEST(ScratchFiles, LieInAFolderOfTheProcessInsideTemp) {
    test::ScratchFolder temp;
    EnvironmentVariable variable("TEMP", temp.Path().c_str());
    // A fixed clock makes the picture file's name predictable for the check below.
    SetScratchClock([] { return 1700000000L; });
    const std::string folder = ScratchDir();
    EXPECT_EQ(FolderOf(folder), temp.Path());
    EXPECT_TRUE(IsPrivateFolder(folder));
    // A second call gives the same folder rather than making a new one.
    EXPECT_EQ(ScratchDir(), folder);
    EXPECT_EQ(PackageScratchPath(), folder + "/qelbtmp.bmp");
    EXPECT_EQ(PictureScratchPath(), folder + "/qelb1700000000.bmp");
    // Clears the hook so that later tests do not see the fixed clock.
    SetScratchClock(nullptr);

    test::ScratchFolder other;
    EnvironmentVariable changed("TEMP", other.Path().c_str());
    EXPECT_EQ(FolderOf(ScratchDir()), other.Path());
    // Changing TEMP moves the scratch folder, and the one made earlier must no longer be there.
    EXPECT_TRUE(test::NamesIn(temp.Path()).empty()) << "the earlier folder is removed";
}

TEST(ScratchFiles, WithoutTempTheyLieInThisUsersPrivateFolder) {
    test::ScratchFolder runtime;
    EnvironmentVariable temp("TEMP", nullptr);
    EnvironmentVariable xdg("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const std::string folder = ScratchDir();
    // The private folder's name ends in the effective user id, so each user gets a separate one.
    const std::string base = runtime.Path() + "/tessaly-" + std::to_string(::geteuid());
    EXPECT_EQ(FolderOf(folder), base);
    EXPECT_TRUE(IsPrivateFolder(base));
    EXPECT_TRUE(IsPrivateFolder(folder));
    // A usable private folder leaves no note to report.
    EXPECT_FALSE(TakeScratchFolderNote());
}

// Another user's folder in the place of this user's private one, or one open to
// others, a link or a file there: the reason is given, the planted thing left as it is,
// and the scratch files go to a fresh private folder.
TEST(ScratchFiles, AnUnusablePrivateFolderIsNamedAndAFreshOneUsed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
        PrivateFolderProblem problem;
        bool needsAdministrator;
    };
    const Case cases[] = {
        {"another user's folder",
         [](const std::string& at) {
             ::mkdir(at.c_str(), 0700);
             // Giving the folder to another user needs administrator rights, so this case is
             // skipped without them.
             ASSERT_EQ(::chown(at.c_str(), test::NobodyId, test::NobodyId), 0);
         },
         PrivateFolderProblem::OtherOwner, true},
        {"a folder open to others",
         [](const std::string& at) {
             ::mkdir(at.c_str(), 0700);
             ::chmod(at.c_str(), 0777);
         },
         PrivateFolderProblem::OpenToOthers, false},
        {"a link", [](const std::string& at) { EXPECT_EQ(::symlink("/tmp", at.c_str()), 0); },
         PrivateFolderProblem::NotAFolder, false},
        {"a file", [](const std::string& at) { WriteWholeFile(at, Bytes{1}); },
         PrivateFolderProblem::NotAFolder, false},
    };
    for (const Case& c : cases) {
        if (c.needsAdministrator && !test::RunAsAdministrator()) {
            continue;
        }
        test::ScratchFolder runtime;
        EnvironmentVariable temp("TEMP", nullptr);
        EnvironmentVariable xdg("XDG_RUNTIME_DIR", runtime.Path().c_str());
        const std::string planted = runtime.Path() + "/tessaly-" + std::to_string(::geteuid());
        c.plant(planted);
        struct stat before {};
        // The planted thing's mode and owner are saved here, to show afterwards that they were
        // left as they were.
        ASSERT_EQ(::lstat(planted.c_str(), &before), 0) << c.name;
        const std::string folder = ScratchDir();
        // With the private folder refused, the scratch folder goes under /tmp.
        EXPECT_EQ(FolderOf(folder), "/tmp") << c.name;
        EXPECT_TRUE(IsPrivateFolder(folder)) << c.name;
        const std::optional<ScratchFolderNote> note = TakeScratchFolderNote();
        ASSERT_TRUE(note) << c.name;
        EXPECT_EQ(note->problem, c.problem) << c.name;
        EXPECT_EQ(note->privateFolder, planted) << c.name;
        EXPECT_EQ(note->usedFolder, folder) << c.name;
        // The note is handed out once; a second take finds nothing.
        EXPECT_FALSE(TakeScratchFolderNote()) << "given once";
        struct stat after {};
        ASSERT_EQ(::lstat(planted.c_str(), &after), 0) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    }
}

// However the process ends (but by SIGKILL), its scratch folder and files go with it.
TEST(ScratchFiles, TheFolderGoesWithTheProcess) {
    // Signal 0 stands for a normal return from the child; each of the others is raised in the
    // child and ends it.
    for (int signal : {0, SIGINT, SIGTERM, SIGHUP, SIGALRM}) {
        test::ScratchFolder temp;
        EnvironmentVariable variable("TEMP", temp.Path().c_str());
        test::ChildProcess child([&] {
            const RemoveFileOnExit file = WriteScratchFile(PackageScratchPath(), Bytes{1});
            if (signal != 0) {
                ::raise(signal);
            }
            return 0;
        });
        const int status = child.Wait();
        // A normal return must show as an exit; a raised signal must show as death by that signal.
        EXPECT_TRUE(signal == 0 ? WIFEXITED(status) : WIFSIGNALED(status)) << signal;
        EXPECT_TRUE(test::NamesIn(temp.Path()).empty()) << signal;
    }
}

// At the start, the scratch folders that processes now gone left go when empty or when
// they hold only the package passage's file; one holding a picture (an image editor's
// work, maybe) stays, and so do a running process's and names of another form.
TEST(ScratchFiles, ThoseOfEndedProcessesGoAtTheNextStart) {
    // The first three cases carry the id of a process that has ended, and the fourth carries the
    // parent's id, which is still running.
    const std::string gone = std::to_string(test::EndedProcessId());
    const std::string live = std::to_string(::getppid());
    struct Case {
        std::string name;
        const char* file; // nullptr: empty
        bool removed;
    };
    const Case cases[] = {
        {"tessaly-" + gone + "-Aa11Aa", nullptr, true},
        {"tessaly-" + gone + "-Bb22Bb", "qelbtmp.bmp", true},
        {"tessaly-" + gone + "-Cc33Cc", "qelb1700000000.bmp", false},
        {"tessaly-" + live + "-Dd44Dd", nullptr, false},
        {"tessaly-Ee55Ee", nullptr, false},
    };
    test::ScratchFolder temp;
    for (const Case& c : cases) {
        ASSERT_EQ(::mkdir(temp.File(c.name).c_str(), 0700), 0);
        if (c.file) {
            WriteWholeFile(temp.File(c.name + "/" + c.file), Bytes{1});
        }
    }
    EnvironmentVariable variable("TEMP", temp.Path().c_str());
    const std::string folder = ScratchDir();
    // rfind at position 0 tests for a prefix: the new folder's name starts with this process's own
    // id.
    EXPECT_EQ(folder.rfind(temp.File("tessaly-" + std::to_string(::getpid()) + "-"), 0), 0u);
    for (const Case& c : cases) {
        // Only the folders marked removed may be gone; the rest must remain.
        EXPECT_EQ(::access(temp.File(c.name).c_str(), F_OK) != 0, c.removed) << c.name;
    }
}

} // namespace
} // namespace tessaly
