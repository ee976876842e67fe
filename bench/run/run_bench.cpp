// Whole runs of the generator on the surface with no display attached.
//
// PreviewFrame: a TEST run of 999 sides, 999 levels and one layer, reported
// per frame (geometry, clearing, about a million sides); the goal is at
// most 25 ms a frame on one core.
//
// MakeAgainstRawWrite: a MAKE run of 200 sides, 400 levels, 5 layers and 2
// frames (preview, stop checks, geometry and writing) against writing the
// same bytes from memory into fresh files; the goal is at most 1.2 times
// the raw write.
#include <benchmark/benchmark.h>

#include "make_against_raw_write.h"

#include "generator/animation.h"
#include "spiral/params.h"
#include "support/reference_scene.h"
#include "support/run_start.h"
#include "support/work_folder.h"

namespace {

using namespace torvex;

// What start-up leaves for a run: graphics, the screen figures and the
// default parameters with their colors.
void prepareRun() {
    testing::prepareScreenForRun();
    testing::useDefaultParams();
    spiralParams.fileName = "BIG";
}

void previewFrame(benchmark::State& state) {
    prepareRun();
    spiralParams.sides = 999;
    spiralParams.levels = 999;
    spiralParams.layers = 1;
    spiralParams.frames = 10;
    spiralParams.runMode = runTest;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral());
    }
    // Frames 0 to 10 of every run.
    const double frames = static_cast<double>(state.iterations()) * (spiralParams.frames + 1);
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void setLargeSpiral(std::int16_t output) {
    prepareRun();
    spiralParams.sides = 200;
    spiralParams.levels = 400;
    spiralParams.layers = 5;
    spiralParams.frames = 2;
    spiralParams.output = output;
    spiralParams.runMode = runMake;
}

void makeAgainstRawWrite(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    testing::timeMakeAgainstRawWrite(state, [] { generateSpiral(); });
}

}  // namespace

BENCHMARK(previewFrame)->Name("PreviewFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: the output format, 0 POV-Ray, 1 Vivid.
BENCHMARK(makeAgainstRawWrite)
    ->Name("MakeAgainstRawWrite")
    ->ArgName("vivid")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
