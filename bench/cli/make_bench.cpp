// torvex make against the raw write of the same bytes into fresh files.
//
// MakeAgainstRawWrite: the spiral of 200 sides, 400 levels, 5 layers and 2
// frames (about 232 MB) by the run without a window (geometry, stop
// checks, formatting, writing); the goal is at most 1.2 times the raw
// write.  Argument: the side workers that format and write the frames; 0
// leaves it all to the program's thread.
#include <benchmark/benchmark.h>

#include "make_against_raw_write.h"

#include "generator/animation.h"
#include "spiral/params.h"
#include "support/reference_scene.h"
#include "writers/side_workers.h"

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
    sideWorkerThreads = static_cast<unsigned>(state.range(0));
    testing::timeMakeAgainstRawWrite(state, [] { makeSceneFiles(); });
}

}  // namespace

BENCHMARK(makeAgainstRawWrite)
    ->Name("MakeAgainstRawWrite")
    ->ArgName("workers")
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
