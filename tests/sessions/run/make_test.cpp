// MAKE from the menu: the setup file and one scene file per frame, exactly
// as the writers put them, and the menu back afterwards.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "support/reference_scene.h"
#include "support/run_session.h"
#include "support/small_disk.h"

namespace torvex::testing {
namespace {

// Each test scripts a whole session first, with menu entries, key presses and named captures
// queued on a Session through User, and nothing runs until runProgram, runReporting or
// Session::run plays it. The tests then compare the files left behind, the closing output, the
// exit status and the captured screens. Expected files come from expectedMakeFiles, given a
// SpiralParams that must describe the same choices as the scripted menu input. Later tests prepare
// an obstacle inside the run (a folder in a frame's place, a size limit, a held lock, a full disk)
// and check what remains. Line counts here are counts of newline characters.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Make, TheDefaultsWriteTheSetupFileAndFramesZeroToNine) {
    struct Case {
        const char* name;
        bool vivid;
        const char* setupFile;
        const char* extension;
        int frameOneLines;
    };
    // POV frame: five header lines, then for each of three levels an opening, a closing and six
    // object lines, then two closing lines: 5 + 3 * 8 + 2 = 31. Vivid gives 3 + 36 = 39. A change
    // of the default sides or levels changes both sums.
    const Case cases[] = {
        {"POV", false, "TRVX.inc", ".pov", 5 + 3 * (2 + 6) + 2},
        {"VIVID", true, "TRVX.vo", ".v", 3 + 3 * 3 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        User user(session);
        if (c.vivid) {
            user.chooseVivid();
        }
        user.make().quit();
        const Result result = runProgram(session);

        SpiralParams params = defaultParams();
        params.output = c.vivid ? outputVivid : outputPov;
        std::vector<std::string> names = frameNames("TRVX", 10, c.extension);
        names.push_back(c.setupFile);
        // The comparison below depends on order, and "TRVX.inc" sorts before "TRVX000.pov" because
        // '.' comes before '0', so the name appended last has to move to the front.
        std::sort(names.begin(), names.end());
        // Comparing the full list also proves that no lock or temporary file outlives a successful
        // run.
        EXPECT_EQ(result.files(), names);
        expectFilesAsWritten(result, expectedMakeFiles(params));
        EXPECT_EQ(lineCount(result.readFile(std::string("TRVX001") + c.extension)),
                  c.frameOneLines);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
    }
}

// Level 0 has a corner at radius 150 and -30 degrees: (129.903811, -75). The matching corner of
// level 1 is (83.295939, -75), and atan(75 / 83.295939) is 42 degrees, so it lies 12 degrees
// further round, still on the bottom side y = -75 of the level 0 triangle.
TEST(Make, FrameOneHoldsTheCornersOfTheTwelveDegreeTwist) {
    Session session;
    User(session).make().quit();
    const Result result = runProgram(session);
    const std::string frame = result.readFile("TRVX001.pov");
    // The search string has six spaces before "union", so it skips the outer union, indented by
    // three, and cuts the text just before the first level.
    EXPECT_EQ(frame.substr(0, frame.find("      union {")),
              "// TRVX001.pov\n#include \"TRVX.inc\"\n\nobject {\n   union {\n");
    // Including the "union {" line ties the sphere to the start of its level; the same sphere
    // further down would not match.
    EXPECT_NE(frame.find("      union {\n         sphere  { < 129.903811, -75.000000, 0.0 >, RAD1 "
                         "pigment { color Kolor0 } finish { Finish1 } }\n"),
              std::string::npos);
    EXPECT_NE(frame.find("      union {\n         sphere  { < 83.295939, -75.000000, 0.0 >, RAD1 "
                         "pigment { color Kolor1 } finish { Finish1 } }\n"),
              std::string::npos);
    const std::string setup = result.readFile("TRVX.inc");
    EXPECT_NE(setup.find("#declare Kolor0 = color rgb < 0.498039, 1.000000, 0.000000 > // "
                         "MediumSpringGreen\n"
                         "#declare Kolor1 = color rgb < 0.556863, 0.419608, 0.137255 > // Sienna\n"
                         "#declare Kolor2 = color rgb < 0.556863, 0.137255, 0.137255 > // "
                         "Firebrick\n"),
              std::string::npos);
}

TEST(Make, ChangedParametersReachTheFiles) {
    struct Case {
        const char* name;
        // Makes the choice through the menu, while expect makes the same change directly in the
        // parameters. The two must be edited together, or the files are compared with the wrong
        // spiral.
        std::function<void(User&)> set;
        std::function<void(SpiralParams&)> expect;
    };
    const Case cases[] = {
        {"one frame", [](User& u) { u.enterField(itemFrames, "1"); },
         [](SpiralParams& p) { p.frames = 1; }},
        {"layers, levels and a Y-axis turn",
         [](User& u) {
             u.enterField(itemLayers, "3").enterField(itemLevels, "4").rotateAbout('y');
             u.enterField(itemFrames, "4");
         },
         [](SpiralParams& p) {
             p.layers = 3;
             p.levels = 4;
             p.rotation = rotationY;
             p.frames = 4;
         }},
        {"Vivid about Z with five sides and another name",
         [](User& u) {
             u.chooseVivid().enterField(itemSides, "5").rotateAbout('z');
             u.enterField(itemLayers, "2")
                 .enterField(itemFilename, "ab")
                 .enterField(itemFrames, "3");
         },
         [](SpiralParams& p) {
             p.output = outputVivid;
             p.sides = 5;
             p.rotation = rotationZ;
             p.layers = 2;
             // The name is typed as "ab" but expected in upper case, both in the file names and in
             // their contents.
             p.fileName = "AB";
             p.frames = 3;
         }},
        {"radii",
         [](User& u) { u.enterField(itemSphereRadius, "2.5").enterField(itemConeRadius, "0"); },
         [](SpiralParams& p) {
             p.sphereRadius = 2.5;
             // Zero is an accepted radius and has to reach the files as a value, not count as an
             // empty field.
             p.coneRadius = 0.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        User user(session);
        c.set(user);
        user.make().quit();
        const Result result = runProgram(session);
        SpiralParams params = defaultParams();
        c.expect(params);
        expectFilesAsWritten(result, expectedMakeFiles(params));
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(Make, TheMenuComesBackWithTheBallOnRunAndThePromptGone) {
    Session session;
    User user(session);
    user.make();
    session.capture("menu");
    user.quit();
    const Result result = runProgram(session);
    const Capture& menu = result.capture("menu");
    EXPECT_TRUE(ballAt(menu, ballStartX, runTextY));
    // The bottom bar is one raised panel again, and the Run field empty.
    EXPECT_TRUE(allOf(menu, 2, 306, 637, 347, platform::lightGray));
    EXPECT_TRUE(allOf(menu, 114, 249, 260, 262, platform::lightGray));
    EXPECT_TRUE(showsText(menu, 6, 5, platform::blue, "TORVEX v1.0", platform::lightGray));
    EXPECT_TRUE(showsText(menu, 122, 24, platform::blue, "3", platform::lightGray));
}

// The prompt is shown on both pages before the generator starts.
TEST(Make, BothPagesCarryThePromptWhileTheRunDraws) {
    Session session;
    User(session).make();
    // Waiting for zero further flips keeps the second capture at the same point of the run as the
    // first, so the two pages are seen at one moment.
    session.afterFlips(flipsBeforeFrame(2) + 1)
        .capture("shown", Page::shown)
        .afterFlips(0)
        .capture("drawing", Page::drawing);
    User(session).quit();
    const Result result = runProgram(session);
    for (const char* page : {"shown", "drawing"}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(showsText(result.capture(page), 91, 322, platform::magenta,
                              "Press any key or HOLD DOWN mouse button to return to menu",
                              platform::lightGray));
    }
}

TEST(Make, AFileThatCannotBeOpenedEndsTheRunAndKeepsTheFilesBefore) {
    Session session;
    User(session).make().quit();
    // The folder takes the place of frame 3, so frames 0 to 2 are finished first, which gives the
    // "3 of 10" in the message.
    const auto [result, err] = runReporting(session, [] { ::mkdir("TRVX003.pov", 0755); });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "\nTORVEX ERR: Unable to open output file.\n");
    EXPECT_EQ(err,
              "torvex: cannot write TRVX003.pov: it is a folder, not a regular file; 3 of 10 "
              "frames are whole (TRVX000.pov to TRVX002.pov)\n");
    std::vector<std::string> names = frameNames("TRVX", 3, ".pov");
    names.push_back("TRVX.inc");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(result.files(), names);
    std::map<std::string, std::string> expected = expectedMakeFiles(defaultParams());
    // The expected set starts with all ten frames; frames 3 to 9 are dropped so that only the
    // files that should exist are compared.
    std::erase_if(expected, [&](const auto& file) {
        return std::find(names.begin(), names.end(), file.first) == names.end();
    });
    expectFilesAsWritten(result, expected);
}

// A file-size limit refuses more bytes (the program itself keeps SIGXFSZ
// from killing it): the file being written is thrown away and nothing
// truncated stays under its name.
TEST(Make, AFailedWriteEndsThroughFatalAndLeavesNoTruncatedFile) {
    Session session;
    // Two hundred levels of eight lines make a frame of about 1600 lines, well past 64 KiB, while
    // the setup file stays under the limit and survives. With the default levels no write would
    // fail.
    User(session).enterField(itemLevels, "200").make().quit();
    const auto [result, err] = runReporting(session, [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "\nTORVEX ERR: Unable to write output file.\n");
    EXPECT_EQ(err, "torvex: cannot write TRVX000.pov: File too large; 0 of 10 frames are whole\n");
    EXPECT_EQ(result.files(), std::vector<std::string>{"TRVX.inc"});
    SpiralParams params = defaultParams();
    params.levels = 200;
    // Only the setup file is compared, and it does not depend on the frame count, so one expected
    // frame is enough although the run was asked for ten.
    params.frames = 1;
    EXPECT_EQ(result.readFile("TRVX.inc"), expectedMakeFiles(params)["TRVX.inc"]);
}

// Another run holds the name's lock: MAKE writes nothing, says so on the
// bottom bar until a key, and the menu goes on.
TEST(Make, AnotherRunOnTheNameKeepsMakeFromWriting) {
    Session session;
    User user(session);
    user.make();
    // The space answers the "Press any key" prompt and must come between the captures: the first
    // needs the prompt still up, the second needs it gone.
    session.capture("refused").press(Key::space).capture("menu");
    user.quit();
    const Result result = session.run([] {
        // A lock of another open file, as another process would hold it.
        const int fd = ::open("TRVX.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ::flock(fd, LOCK_EX);
        constexpr std::string_view holder = "torvex render (process 1)\n";
        (void)::write(fd, holder.data(), holder.size());
        // The descriptor is still open here on purpose, since closing it would release the lock
        // before MAKE tries to take it.
        return torvex::programMain();
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
    // The holder's lock file must also survive: a refused run may not remove it.
    EXPECT_EQ(result.files(), std::vector<std::string>{"TRVX.lock"});
    // These 61 characters of 8 pixels are 488 wide, so promptX is 91 + (456 - 488) / 2 = 75. The
    // cast to int matters because the difference is negative and would wrap around in unsigned
    // arithmetic.
    const std::string prompt = "TRVX is in use by another run: nothing written. Press any key";
    // Centred as the Run prompt, 456 pixels wide, is at x = 91.
    const int promptX = 91 + (456 - 8 * static_cast<int>(prompt.size())) / 2;
    EXPECT_TRUE(showsText(result.capture("refused"), promptX, 322, platform::magenta, prompt,
                          platform::lightGray));
    EXPECT_TRUE(allOf(result.capture("menu"), 2, 306, 637, 347, platform::lightGray));
}

// The run's size is known before it starts: a MAKE whose files cannot fit
// into the free space writes nothing and ends as a failed write ends, with
// both figures on standard error.
TEST(Make, ARunLargerThanTheFreeSpaceWritesNothingAndEndsAsAFailedWrite) {
    // 16 blocks, one of them the run's lock file; 20 frames take 21.
    const SmallDisk disk({.bytes = 64 * 1024});
    if (!disk.unavailable().empty()) {
        GTEST_SKIP() << disk.unavailable();
    }
    Session session;
    User(session).enterField(itemFrames, "20").make().quit();
    const std::string folder = disk.path().string();
    const auto [result, err] = runReporting(session, [&] {
        // Without the change of folder the run would not meet the small disk at all, so a failure
        // leaves at once with a status other than the expected 1.
        if (::chdir(folder.c_str()) != 0) {
            std::_Exit(124);
        }
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "\nTORVEX ERR: Unable to write output file.\n");
    // Twenty frames and the setup file take 21 blocks of 4096 bytes, 86016 in all; the 15 blocks
    // left beside the lock file hold 61440. The message counts 1000 bytes to the kB.
    EXPECT_EQ(err,
              "torvex: the files need up to 86.0 kB but the current folder has 61.4 kB free; "
              "nothing written\n");
    // The disk is inspected directly because the run worked there; empty means that the lock file
    // is gone too.
    EXPECT_TRUE(std::filesystem::is_empty(disk.path()));
}

}  // namespace
}  // namespace torvex::testing
