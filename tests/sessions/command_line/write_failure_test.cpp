// What torvex make does where its files cannot go: a name taken by
// something that is no regular file, a folder it cannot make or write, a
// disk too small for the run or one that fills.  Each ends with status 1
// and one line that names the file or folder and says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cli_case.h"
#include "support/frame_names.h"
#include "support/session.h"
#include "support/small_disk.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool isFifo(const fs::path& path) {
    return fs::is_fifo(fs::symlink_status(path));
}

// --save-settings writes a regular file or a new name, or through the
// program's own standard output or error; anything else under the name is
// left as it is and refused before a scene file is written.
TEST(WriteFailure, SettingsGoOnlyIntoARegularFileOrThroughStandardOutput) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string saying;
        std::function<bool()> leftAsItWas;
    };
    const Case refused[] = {
        {"fifo", [] { ::mkfifo("fifo", 0600); }, "it is a FIFO", [] { return isFifo("fifo"); }},
        {"nul", [] { fs::create_symlink("/dev/null", "nul"); }, "it is a character device",
         [] { return fs::read_symlink("nul") == "/dev/null"; }},
        {"folder", [] { fs::create_directory("folder"); }, "it is a folder",
         [] { return fs::is_empty("folder"); }},
        {"dangling", [] { fs::create_symlink("nowhere", "dangling"); },
         "it is a symbolic link to nothing",
         [] { return fs::read_symlink("dangling") == "nowhere"; }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("settings");
        c.prepare();
        const CommandResult result =
            runCommand(torvexCommand({"make", "--save-settings", c.name, "--dir", "out"}),
                       {.dir = folder.path()});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
        EXPECT_EQ(result.err.rfind("torvex make: --save-settings " + std::string(c.name) + ": " +
                                       c.saying + ", not a regular file",
                                   0),
                  0u)
            << result.err;
        EXPECT_TRUE(c.leftAsItWas());
        EXPECT_TRUE(fs::is_empty(folder.path() / "out")) << "no scene file before the settings";
    }
    for (const char* stream : {"/dev/stdout", "/dev/stderr"}) {
        SCOPED_TRACE(stream);
        const MadeFiles made = torvexMake({"--frames", "1", "--save-settings", stream});
        EXPECT_EQ(made.result.exitStatus, 0) << made.result.err;
        const std::string& shown =
            stream == std::string("/dev/stdout") ? made.result.out : made.result.err;
        EXPECT_EQ(shown.rfind("# TORVEX settings", 0), 0u) << shown;
        EXPECT_NE(shown.find("\nsides = 3\n"), std::string::npos) << shown;
        EXPECT_EQ(made.files.size(), 2u);
    }
}

// A scene file replaces nothing but a regular file: the run ends where it
// meets anything else under a file's name, as when a file cannot be
// opened, and says which file and how many frames are whole.
TEST(WriteFailure, SceneFilesReplaceOnlyRegularFiles) {
    struct Case {
        const char* file;
        std::function<void()> prepare;
        std::string saying;
        int framesWhole;
    };
    const Case cases[] = {
        {"TRVX.inc", [] { fs::create_symlink("/dev/null", "TRVX.inc"); },
         "it is a character device, not a regular file; 0 of 10 frames are whole", 0},
        {"TRVX000.pov", [] { ::mkfifo("TRVX000.pov", 0600); },
         "it is a FIFO, not a regular file; 0 of 10 frames are whole", 0},
        {"TRVX002.pov", [] { fs::create_symlink("nowhere", "TRVX002.pov"); },
         "it is a symbolic link to nothing, not a regular file; 2 of 10 frames are whole "
         "(TRVX000.pov to TRVX001.pov)",
         2},
        {"TRVX001.pov", [] { fs::create_directory("TRVX001.pov"); },
         "it is a folder, not a regular file; 1 of 10 frames are whole (TRVX000.pov)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const WorkFolder folder("scene");
        c.prepare();
        const fs::file_status before = fs::symlink_status(c.file);
        const CommandResult result = runCommand(torvexCommand({"make"}), {.dir = folder.path()});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, fatalLine("Unable to open output file"));
        EXPECT_EQ(result.err,
                  "torvex: cannot write " + std::string(c.file) + ": " + c.saying + "\n");
        EXPECT_EQ(fs::symlink_status(c.file).type(), before.type());
        const std::vector<std::string> frames = frameNames("TRVX", c.framesWhole, ".pov");
        for (const std::string& frame : frames) {
            EXPECT_TRUE(fs::is_regular_file(frame)) << frame;
        }
        const bool setupWritten = std::string(c.file) != "TRVX.inc";
        EXPECT_EQ(folder.fileNames().size(), frames.size() + (setupWritten ? 2 : 1))
            << "the frames, the setup file and what was there, and nothing else";
    }
}

// A folder that cannot be made, entered or written ends the same way,
// with status 1, however it fails.
TEST(WriteFailure, AFolderThatCannotBeWrittenEndsWithOneStatus) {
    const SmallDisk readOnly({.readOnly = true});
    if (!readOnly.unavailable().empty()) {
        GTEST_SKIP() << readOnly.unavailable();
    }
    const WorkFolder folder("dir");
    fs::create_symlink("missing-folder", "dangling");
    writeWholeFile("a-file", "text\n");
    const std::string ro = readOnly.path().string();
    struct Case {
        std::string dir;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {ro, fatalLine("Unable to open output file"),
         "torvex: cannot write TRVX.inc: Read-only file system; 0 of 10 frames are whole\n"},
        {ro + "/sub", "",
         "torvex make: --dir " + ro +
             "/sub: cannot make or enter the folder: Read-only file system\n"},
        {"dangling", "",
         "torvex make: --dir dangling: cannot make or enter the folder: it is a symbolic link to "
         "nothing\n"},
        {"a-file", "",
         "torvex make: --dir a-file: cannot make or enter the folder: it is a regular file, not a "
         "folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const CommandResult result =
            runCommand(torvexCommand({"make", "--dir", c.dir}), {.dir = folder.path()});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"a-file", "dangling"}));
}

// A write that fails midway (a file-size limit here; a disk that fills
// under the run alike) says which file, why, and how many frames are
// whole, beside the menu's own line.
TEST(WriteFailure, AFailedWriteSaysWhichFileWhyAndHowManyFramesAreWhole) {
    const MadeFiles made =
        torvexMake({"--sides", "50", "--levels", "50", "--frames", "3"}, {.fileSizeLimit = 200000});
    EXPECT_EQ(made.result.exitStatus, 1);
    EXPECT_EQ(made.result.out, fatalLine("Unable to write output file"));
    const int whole = static_cast<int>(made.files.size()) - 1;
    ASSERT_GE(whole, 0);
    ASSERT_LT(whole, 3);
    std::string expected = "torvex: cannot write TRVX00" + std::to_string(whole) +
                           ".pov: File too large; " + std::to_string(whole) +
                           " of 3 frames are whole";
    if (whole == 1) {
        expected += " (TRVX000.pov)";
    } else if (whole == 2) {
        expected += " (TRVX000.pov to TRVX001.pov)";
    }
    EXPECT_EQ(made.result.err, expected + "\n");
}

// The run's size is known before it starts: a run larger than the free
// space writes nothing and says both figures; one that fits because it
// replaces its own earlier files is made.
TEST(WriteFailure, ARunLargerThanTheFreeSpaceWritesNothing) {
    // 16 blocks of 4 KiB, one of them the run's own lock file, whose block
    // the free space no longer holds; the default run takes 11 blocks.
    const SmallDisk disk({.bytes = 64 * 1024});
    if (!disk.unavailable().empty()) {
        GTEST_SKIP() << disk.unavailable();
    }
    const CommandOptions onDisk{.dir = disk.path()};
    const CommandResult tooLarge = runCommand(torvexCommand({"make", "--frames", "20"}), onDisk);
    EXPECT_EQ(tooLarge.exitStatus, 1);
    EXPECT_EQ(tooLarge.out, "");
    EXPECT_EQ(
        tooLarge.err,
        "torvex make: the files need up to 86.0 kB but the current folder has 61.4 kB free\n");
    EXPECT_TRUE(fs::is_empty(disk.path()));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "on the empty disk" : "over its own files, with 5 blocks free");
        const CommandResult fits = runCommand(torvexCommand({"make"}), onDisk);
        EXPECT_EQ(fits.exitStatus, 0) << fits.err;
        EXPECT_EQ(WorkFolder::contentsOf(disk.path()).size(), 11u);
    }
}

}  // namespace
}  // namespace torvex::testing
