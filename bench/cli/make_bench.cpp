// torvex make against the least any program has to do to leave the same
// files: writing their bytes from memory into fresh files.
//
// MakeAgainstRawWrite: each iteration writes the spiral of 200 sides, 400
// levels, 5 layers and 2 frames (about 232 MB) twice, each time into a
// fresh, empty folder: once by the run without a window (geometry, stop
// checks, formatting, writing), once as a raw write of the same bytes.  The
// raw write's source was read once before, so its pages are in memory, and
// one untimed pass of each comes first.  Reported: both times and their
// ratio; the goal is at most 1.2.  Argument: the threads that make the
// files, 1 (the program's thread writes too) or 2 (a background writer
// writes while the program's thread formats).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "generator/animation.h"
#include "spiral/params.h"
#include "support/fresh_folder.h"
#include "support/reference_scene.h"
#include "support/work_folder.h"
#include "writers/output_file.h"

namespace {

using namespace torvex;
namespace fs = std::filesystem;

void setLargeSpiral() {
    testing::useDefaultParams();
    spiralParams.sides = 200;
    spiralParams.levels = 400;
    spiralParams.layers = 5;
    spiralParams.frames = 2;
    spiralParams.fileName = "BIG";
}

void makeAgainstRawWrite(benchmark::State& state) {
    setLargeSpiral();
    writeBehind = state.range(0) == 2;
    const testing::WorkFolder scratch("make-bench");
    testing::FileContents files;
    testing::secondsInFreshFolder([&files] {
        makeSceneFiles();
        files = testing::WorkFolder::contentsOf(fs::current_path());
    });
    testing::secondsInFreshFolder([&files] { testing::writeRaw(files); });

    double makeSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state) {
        const double make = testing::secondsInFreshFolder([] { makeSceneFiles(); });
        const double raw = testing::secondsInFreshFolder([&files] { testing::writeRaw(files); });
        state.SetIterationTime(make);
        makeSeconds += make;
        rawSeconds += raw;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["make_ms"] = 1000.0 * makeSeconds / iterations;
    state.counters["raw_write_ms"] = 1000.0 * rawSeconds / iterations;
    state.counters["make_over_raw"] = makeSeconds / rawSeconds;
    state.SetBytesProcessed(state.iterations() * testing::totalBytes(files));
}

}  // namespace

BENCHMARK(makeAgainstRawWrite)
    ->Name("MakeAgainstRawWrite")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
