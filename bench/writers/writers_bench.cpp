// The whole MAKE output of a large spiral against a plain write of the same
// bytes from memory.  Both report MB/s; the goal is that making the files
// costs at most 1.5 times the raw write.
#include <benchmark/benchmark.h>

#include "spiral/params.h"
#include "support/reference_scene.h"
#include "support/work_folder.h"

namespace {

using namespace torvex;

SpiralParams largeSpiral(std::int16_t output) {
    SpiralParams p = testing::defaultParams();
    p.fileName = "BIG";
    p.sides = 200;
    p.levels = 200;
    p.layers = 5;
    p.frames = 3;
    p.output = output;
    return p;
}

void makeOutput(benchmark::State& state) {
    const SpiralParams p = largeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("bench");
    for (auto _ : state) {
        testing::writeSceneFiles(p);
    }
    state.SetBytesProcessed(state.iterations() * testing::totalBytes(scratch.fileContents()));
}

void rawWrite(benchmark::State& state) {
    const SpiralParams p = largeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("bench");
    testing::writeSceneFiles(p);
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

// Argument: the output format, 0 POV-Ray, 1 Vivid.
BENCHMARK(makeOutput)
    ->Name("MakeOutput")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(rawWrite)->Name("RawWrite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
