// Whole runs of the generator on the surface with no display attached.
//
// PreviewFrame: a TEST run of 999 sides, 999 levels and one layer, reported
// per frame (geometry, clearing, about a million sides); the goal is at
// most 25 ms a frame on one core.
//
// MakeRun against RawWrite: a MAKE run of a large spiral (preview, stop
// checks, geometry and writing) against writing the same bytes from
// memory; the goal is at most 1.5 times the raw write.
#include <benchmark/benchmark.h>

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
    spiralParams.levels = 200;
    spiralParams.layers = 5;
    spiralParams.frames = 3;
    spiralParams.output = output;
    spiralParams.runMode = runMake;
}

void makeRun(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("run-bench");
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral());
    }
    state.SetBytesProcessed(state.iterations() * testing::totalBytes(scratch.fileContents()));
}

void rawWrite(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("run-bench");
    generateSpiral();
    const testing::FileContents files = scratch.fileContents();
    for (auto _ : state) {
        if (!testing::writeRaw(files)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * testing::totalBytes(files));
}

}  // namespace

BENCHMARK(previewFrame)->Name("PreviewFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: the output format, 0 POV-Ray, 1 Vivid.
BENCHMARK(makeRun)->Name("MakeRun")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rawWrite)->Name("RawWrite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
