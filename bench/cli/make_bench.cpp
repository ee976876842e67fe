// torvex make against the raw write of the same bytes into fresh files.
//
// MakeAgainstRawWrite: the spiral of 200 sides, 400 levels, 5 layers and 2
// frames (about 232 MB) by the run without a window (geometry, stop
// checks, formatting, writing); the goal is at most 1.2 times the raw
// write.  Argument: the threads that make the
// files, 1 (the program's thread writes too) or 2 (a background writer
// writes while the program's thread formats).
#include <benchmark/benchmark.h>

#include "make_against_raw_write.h"

#include "generator/animation.h"
#include "spiral/params.h"
#include "support/reference_scene.h"
#include "writers/output_file.h"

namespace {

using namespace torvex;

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
    testing::timeMakeAgainstRawWrite(state, [] { makeSceneFiles(); });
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
