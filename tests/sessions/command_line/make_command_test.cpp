// torvex make writes what MAKE in the menu writes, and reports on a
// terminal only.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_case.h"
#include "support/program_session.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// Plays the design through the menu. The whole input is laid down in the session first and is used
// once runProgram starts the program.
FileContents madeThroughTheMenu(const Design& design) {
    Session session;
    User user(session);
    design.enterInto(user);
    user.make().quit();
    const Result result = runProgram(session);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    return result.fileContents;
}

TEST(MakeCommand, WritesTheFilesOfMakeInTheMenu) {
    // Between them the designs take both formats, no rotation and each of the three axes. The
    // first sets nothing, so it compares the defaults of the two ways in.
    const Design designs[] = {
        {"the defaults", {}},
        {"Vivid about X",
         {{itemSides, "5"},
          {itemLevels, "4"},
          {itemLayers, "2"},
          {itemFrames, "3"},
          {itemFilename, "ab"}},
         'x',
         true},
        {"POV about Y with radii",
         {{itemSides, "7"},
          {itemLevels, "6"},
          {itemLayers, "3"},
          {itemFrames, "5"},
          {itemSphereRadius, "2.5"},
          {itemConeRadius, "0"}},
         'y'},
        {"Vivid about Z, many levels",
         {{itemSides, "12"}, {itemLevels, "20"}, {itemFrames, "4"}},
         'z',
         true},
        {"a large POV spiral about Z",
         {{itemSides, "40"}, {itemLevels, "30"}, {itemLayers, "4"}, {itemFrames, "2"}},
         'z'},
    };
    for (const Design& design : designs) {
        SCOPED_TRACE(design.name);
        const MadeFiles made = torvexMake(design.options());
        EXPECT_EQ(made.result.exitStatus, 0) << made.result.err;
        EXPECT_EQ(made.result.err, "");  // no terminal: nothing but errors
        const FileContents menu = madeThroughTheMenu(design);
        // Two empty sets would compare equal, so the menu must have left something.
        ASSERT_FALSE(menu.empty());
        // Compared as a plain truth value: a failure then prints the two file counts instead of
        // the full scene texts.
        EXPECT_TRUE(made.files == menu) << made.files.size() << " files against " << menu.size();
    }
}

TEST(MakeCommand, SavedSettingsGiveTheSameFilesBack) {
    const WorkFolder here("settings");
    // The spellings are mixed on purpose: a capital axis letter, a small file name, colors by
    // number and by name in either case, and a radius with an exponent.
    const std::vector<std::string> design = {
        "--sides",       "9",    "--levels",        "7",         "--layers",      "2",
        "--frames",      "6",    "--rotation",      "X",         "--format",      "vivid",
        "--name",        "sp-1", "--sphere-radius", "0.125",     "--cone-radius", "3e-2",
        "--outer-color", "5",    "--middle-color",  "steelblue", "--inner-color", "GOLD"};
    std::vector<std::string> saving = design;
    // The settings file goes into a folder of its own, apart from the one torvexMake runs in, so
    // it does not count among the files compared below.
    saving.insert(saving.end(), {"--save-settings", (here.path() / "spiral.txt").string()});
    const MadeFiles first = torvexMake(saving);
    ASSERT_EQ(first.result.exitStatus, 0) << first.result.err;
    ASSERT_TRUE(fs::exists(here.path() / "spiral.txt"));
    const std::string text = readWholeFile(here.path() / "spiral.txt");
    // The file holds the values as the program understood them, not as typed: sp-1 in capitals,
    // steelblue in the spelling of the color list.
    EXPECT_NE(text.find("name = SP-1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("middle-color = SteelBlue\n"), std::string::npos) << text;

    // No other option is given, so each value that differs from its default has to come from the
    // file.
    const MadeFiles again = torvexMake({"--settings", (here.path() / "spiral.txt").string()});
    EXPECT_EQ(again.result.exitStatus, 0) << again.result.err;
    EXPECT_TRUE(again.files == first.files);
    // Equal sets could both have lost the name; this shows it was really used.
    EXPECT_TRUE(again.files.contains("SP-1.vo"));

    // An option beside the file wins over it, wherever it stands.
    const MadeFiles changed =
        torvexMake({"--frames", "2", "--settings", (here.path() / "spiral.txt").string()});
    // Two frames and the setup file make 3. The 6 frames of the settings file would have made 7.
    EXPECT_EQ(changed.files.size(), 3u);
}

// A settings file saved by an editor that starts it with a byte-order
// mark, or given on standard input as -, reads as the options would.
TEST(MakeCommand, TakesSettingsWithAByteOrderMarkOrFromStandardInput) {
    const WorkFolder here("settings");
    // The lines end in CR LF, so the carriage return must not become part of a value such as 7 or
    // vivid.
    const std::string text = "sides = 7\r\nlevels = 4\r\nformat = vivid\r\n";
    writeWholeFile(here.path() / "bom.txt", "\xEF\xBB\xBF" + text);
    writeWholeFile(here.path() / "plain.txt", text);
    // The run with plain options is the measure for both others, so the test stops if it fails.
    const MadeFiles options = torvexMake({"--sides", "7", "--levels", "4", "--format", "vivid"});
    ASSERT_EQ(options.result.exitStatus, 0) << options.result.err;
    const MadeFiles withMark = torvexMake({"--settings", (here.path() / "bom.txt").string()});
    EXPECT_EQ(withMark.result.exitStatus, 0) << withMark.result.err;
    EXPECT_TRUE(withMark.files == options.files);
    // The text without the mark is fed to standard input here, which leaves the - as the one thing
    // tested.
    const MadeFiles fromInput =
        torvexMake({"--settings", "-"}, {.standardInput = here.path() / "plain.txt"});
    EXPECT_EQ(fromInput.result.exitStatus, 0) << fromInput.result.err;
    EXPECT_TRUE(fromInput.files == options.files);
}

TEST(MakeCommand, WritesIntoTheFolderGiven) {
    const WorkFolder here("dir");
    // Run directly and not through torvexMake, because the test has to look inside the folder
    // afterwards. Neither out nor spirals exists yet, so the command has to create both levels.
    const CommandResult result =
        runCommand(torvexCommand({"make", "--dir", "out/spirals", "--frames", "2", "--quiet"}),
                   {.dir = here.path()});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const fs::path out = here.path() / "out" / "spirals";
    EXPECT_TRUE(fs::exists(out / "TRVX.inc"));
    EXPECT_TRUE(fs::exists(out / "TRVX001.pov"));
    // Nothing may be left beside the new folder, so a scene file written to the working folder
    // would fail here.
    EXPECT_EQ(here.fileNames(), std::vector<std::string>{"out"});
}

TEST(MakeCommand, ShowsProgressAndASummaryOnATerminalOnly) {
    struct Case {
        const char* name;
        bool terminal;
        bool quiet;
        bool reports;
    };
    // Quiet wins over a terminal, and without a terminal there is no report even when quiet is not
    // asked for.
    const Case cases[] = {
        {"terminal", true, false, true},
        {"terminal, quiet", true, true, false},
        {"no terminal", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--sides", "20", "--levels", "30", "--frames", "50"};
        if (c.quiet) {
            args.push_back("--quiet");
        }
        const MadeFiles made = torvexMake(args, {.stderrOnTerminal = c.terminal});
        EXPECT_EQ(made.result.exitStatus, 0);
        // 50 frames and the setup file. The count is the same in each case, as reporting must not
        // change what is written.
        EXPECT_EQ(made.files.size(), 51u);
        if (c.reports) {
            EXPECT_NE(made.result.err.find("frames"), std::string::npos) << made.result.err;
            EXPECT_NE(made.result.err.find("torvex make: wrote 51 files, "), std::string::npos)
                << made.result.err;
            // The summary names the first and last frame: 50 frames are numbered from 000 to 049.
            EXPECT_NE(made.result.err.find(": TRVX.inc and TRVX000.pov to TRVX049.pov"),
                      std::string::npos)
                << made.result.err;
        } else {
            EXPECT_EQ(made.result.err, "");
        }
    }
}

TEST(MakeCommand, AFailedWriteEndsAsInTheMenuAndLeavesNoTruncatedFile) {
    // The limit holds for each file by itself: the small setup file fits, while a frame of 50
    // sides and 50 levels grows past it and the write fails.
    const MadeFiles made =
        torvexMake({"--sides", "50", "--levels", "50", "--frames", "3"}, {.fileSizeLimit = 200000});
    EXPECT_EQ(made.result.exitStatus, 1);
    EXPECT_EQ(made.result.out, fatalLine("Unable to write output file"));
    EXPECT_TRUE(made.files.contains("TRVX.inc"));
    for (const auto& [name, text] : made.files) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        // A frame that is present must end with its closing braces, which a cut-off text would
        // lack. Having no frame at all also passes.
        EXPECT_TRUE(name == "TRVX.inc" || text.ends_with("   }\n}\n")) << name;
    }
}

// Under a limit on its memory the command starts, and then cannot get the
// memory its files need: it ends through the fatal path.
TEST(MakeCommand, RunningOutOfMemoryEndsThroughFatalAndLeavesNoTemporaryFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any such limit";
#else
    // The least address space in which the command starts at all.
    long low = 1L << 20;
    long high = 1L << 30;
    // Halves the range until it is at most 256 KiB wide, which takes 12 runs from 1 MiB to 1 GiB.
    // The upper end is taken to be enough without a run of its own.
    while (high - low > (1L << 18)) {
        const long middle = (low + high) / 2;
        const bool starts =
            runCommand(torvexCommand({"--version"}), {.addressSpaceLimit = middle}).exitStatus == 0;
        (starts ? high : low) = middle;
    }
    // Using high leaves at most about 256 KiB above the least that lets the command start, too
    // little for the files. Using low could fail before the program's own error handling runs.
    const MadeFiles made = torvexMake({"--sides", "20", "--levels", "20", "--frames", "3"},
                                      {.addressSpaceLimit = high});
    EXPECT_EQ(made.result.exitStatus, 1) << made.result.err;
    EXPECT_EQ(made.result.out, fatalLine("Unable to allocate memory"));
    for (const auto& [name, text] : made.files) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
#endif
}

TEST(MakeCommand, ListsTheColorsWithTheirNumbers) {
    const CommandResult result = runCommand(torvexCommand({"colors"}));
    EXPECT_EQ(result.exitStatus, 0);
    // One line for each color; the numbers start at 0, so the last is 125.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 126);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the list begins with that line.
    EXPECT_EQ(result.out.rfind("0 Aquamarine\n", 0), 0u);
    // The line breaks on both sides make the match a whole line, number and name together.
    EXPECT_NE(result.out.find("\n81 MediumSpringGreen\n"), std::string::npos);
}

}  // namespace
}  // namespace torvex::testing
