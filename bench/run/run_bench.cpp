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
SpiralParams prepareRun() {
    testing::prepareScreenForRun();
    SpiralParams p = testing::defaultParams();
    p.fileName = "BIG";
    return p;
}

void previewFrame(benchmark::State& state) {
    SpiralParams p = prepareRun();
    p.sides = 999;
    p.levels = 999;
    p.layers = 1;
    p.frames = 10;
    p.runMode = runTest;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral(p));
    }
    // Frames 0 to 10 of every run.
    const double frames = static_cast<double>(state.iterations()) * (p.frames + 1);
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

SpiralParams largeSpiral(std::int16_t output) {
    SpiralParams p = prepareRun();
    p.sides = 200;
    p.levels = 400;
    p.layers = 5;
    p.frames = 2;
    p.output = output;
    p.runMode = runMake;
    return p;
}

void makeAgainstRawWrite(benchmark::State& state) {
    const SpiralParams p = largeSpiral(static_cast<std::int16_t>(state.range(0)));
    testing::timeMakeAgainstRawWrite(state, [&p] { generateSpiral(p); });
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
