// Large frames are formatted and written by side workers: the files, the
// stops and the failures are those of a run that writes everything on the
// program's own thread.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "generator/animation.h"
#include "support/child_process.h"
#include "support/reference_scene.h"
#include "support/run_session.h"
#include "support/work_folder.h"
#include "writers/output_file.h"
#include "writers/side_workers.h"

namespace torvex::testing {
namespace {

struct Spiral {
    const char* name;
    SpiralShape shape;
};

// Runs the generator once in a fresh work folder and returns what it left there. The worker count
// is a global, so the former value is put back for the tests that follow.
FileContents madeWith(const SpiralParams& params, unsigned workers) {
    const WorkFolder folder("side-workers");
    const unsigned kept = sideWorkerThreads;
    sideWorkerThreads = workers;
    makeSceneFiles(params);
    sideWorkerThreads = kept;
    return folder.fileContents();
}

TEST(SideWorkers, WriteTheSameBytesAsTheProgramsOwnThread) {
    const Spiral spirals[] = {
        {"small POV, one block a file", {5, 4, 1, 3, rotationNone, outputPov}},
        {"small Vivid with a tilt", {6, 5, 5, 3, rotationX, outputVivid}},
        {"large POV, many batches", {400, 150, 1, 2, rotationNone, outputPov}},
        {"large POV with layers and a tilt", {200, 60, 5, 2, rotationY, outputPov}},
        {"large Vivid with layers", {150, 80, 5, 2, rotationZ, outputVivid}},
    };
    for (const Spiral& s : spirals) {
        SCOPED_TRACE(s.name);
        const SpiralParams params = paramsWith(s.shape);
        const FileContents alone = madeWith(params, 0);
        // One file for each frame and one more for the run. Checked first, because two runs that
        // made nothing would also compare equal.
        ASSERT_EQ(alone.size(), static_cast<std::size_t>(s.shape.frames) + 1);
        for (const unsigned workers : {1u, 2u, 7u}) {
            EXPECT_TRUE(madeWith(params, workers) == alone) << workers << " workers";
        }
    }
    // The small frames are written by the program's thread, the large ones
    // in many batches.
    EXPECT_LT(madeWith(paramsWith(spirals[0].shape), 2).at("TRVX000.pov").size(), outputBufferSize);
    // Past three buffers, a frame cannot go out in a single block. Should the buffer size grow
    // beyond these shapes, the two size checks fail instead of leaving one path untested.
    EXPECT_GT(madeWith(paramsWith(spirals[2].shape), 2).at("TRVX000.pov").size(),
              3 * outputBufferSize);
}

// A session that makes the spiral and presses a key at the n-th input poll
// after MAKE was chosen.  Its frames are large enough for the workers.
Result makeStoppedAtPoll(int n, unsigned workers) {
    Session session;
    User user(session);
    // The product repeats the values typed below, 999 * 6 * (2 * 3 + 2) = 47,952, so the two must
    // change together. A threshold raised past it stops the build.
    static_assert(999 * 6 * (2 * 3 + 2) > linesForWorkers);
    user.enterField(itemSides, "999").enterField(itemLevels, "6").enterField(itemLayers, "3");
    user.enterField(itemFrames, "2").make();
    session.afterPolls(n).press('x');
    user.quit();
    return session.run([workers] {
        sideWorkerThreads = workers;
        return programMain();
    });
}

TEST(SideWorkers, AStopAtEveryCheckLeavesTheSameFrames) {
    bool ranToTheEnd = false;
    int stops = 0;
    // The key comes one poll later each round until the run gets through its last frame. The cap
    // of 200 ends the loop if that never happens.
    for (int n = 0; n < 200 && !ranToTheEnd; ++n) {
        SCOPED_TRACE("key at poll " + std::to_string(n));
        const Result alone = makeStoppedAtPoll(n, 0);
        const Result behind = makeStoppedAtPoll(n, 3);
        EXPECT_EQ(behind.exitStatus, 0);
        EXPECT_EQ(alone.files(), behind.files());
        EXPECT_TRUE(alone.fileContents == behind.fileContents);
        // With two frames, TRVX001.pov is the last one. This is set after the comparisons, so the
        // final round is compared as well.
        ranToTheEnd = alone.hasFile("TRVX001.pov");
        // A full run leaves three files, the .inc and two frames. Fewer means the key cut it
        // short.
        stops += alone.files().size() < 3;
    }
    EXPECT_GT(stops, 6);
    EXPECT_TRUE(ranToTheEnd) << "no stop came late enough to let the run end";
}

TEST(SideWorkers, AFailedWriteInTheMiddleOfAFrameEndsThroughFatal) {
    SpiralParams params = paramsWith({400, 150, 1, 2, rotationNone, outputPov});
    const WorkFolder folder("side-workers");
    // Takes the first frame's name beforehand, to show that a failed write does not replace an
    // older file.
    writeWholeFile(folder.path() / "TRVX000.pov", "earlier\n");
    const ChildResult result = runInChild([&params] {
        // The signal's default action would kill the child at the limit. Ignored, it lets the
        // write fail with an error that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Two and a half buffers: the first two fit and the third does not, while the frame of
        // this shape needs more than three.
        const rlimit limit{5 * outputBufferSize / 2, 5 * outputBufferSize / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        sideWorkerThreads = 4;
        makeSceneFiles(params);
        // Reached only if makeSceneFiles returns, and then the exact comparison of the output
        // fails.
        std::printf("made\n");
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, fatalLine("Unable to write output file"));
    // The exact list also rules out a partly written file left under another name.
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"TRVX.inc", "TRVX000.pov"}));
    EXPECT_EQ(readWholeFile(folder.path() / "TRVX000.pov"), "earlier\n");
}

}  // namespace
}  // namespace torvex::testing
