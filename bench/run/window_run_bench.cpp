// Runs in the real window (under xvfb-run when there is no display), with
// the window's own pacing of page flips.
//
// MakeInWindow: MAKE of the default spiral with 360 frames; the display
// must not pace it (goal: under 0.5 s).  TestInWindow: one TEST run of the
// default 10 frames; its 11 frames come at the display's rate
// (frames_per_second about the refresh rate).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "frontends/sdl/window.h"
#include "generator/animation.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "spiral/params.h"
#include "support/reference_scene.h"
#include "support/run_start.h"
#include "support/work_folder.h"

namespace {

using namespace torvex;

sdl::Window window;

bool openWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return false;
    }
    platform::setFrontEnd(&window);
    testing::prepareScreenForRun();
    if (!window.isOpen()) {
        state.SkipWithError("the window did not open");
        return false;
    }
    return true;
}

void closeWindow() {
    platform::closegraph();
    platform::setFrontEnd(nullptr);
}

void makeInWindow(benchmark::State& state) {
    if (!openWindow(state)) {
        return;
    }
    SpiralParams p = testing::defaultParams();
    p.frames = 360;
    p.runMode = runMake;
    const testing::WorkFolder scratch("window-make");
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral(p));
    }
    closeWindow();
}

void testInWindow(benchmark::State& state) {
    if (!openWindow(state)) {
        return;
    }
    SpiralParams p = testing::defaultParams();
    p.runMode = runTest;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral(p));
    }
    const double frames = static_cast<double>(state.iterations()) * (p.frames + 1);
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    closeWindow();
}

}  // namespace

BENCHMARK(makeInWindow)->Name("MakeInWindow")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(testInWindow)->Name("TestInWindow")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
