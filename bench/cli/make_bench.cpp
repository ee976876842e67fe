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

SpiralParams largeSpiral() {
    SpiralParams p = testing::defaultParams();
    p.sides = 200;
    p.levels = 400;
    p.layers = 5;
    p.frames = 2;
    p.fileName = "BIG";
    return p;
}

void makeAgainstRawWrite(benchmark::State& state) {
    const SpiralParams p = largeSpiral();
    sideWorkerThreads = static_cast<unsigned>(state.range(0));
    testing::timeMakeAgainstRawWrite(state, [&p] { makeSceneFiles(p); });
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
