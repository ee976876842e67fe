// The program's polls in the real window: what a key test costs while the
// program is busy drawing, and how much of a core a wait loop takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "frontends/sdl/window.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

using namespace platform;

sdl::Window window;

bool openWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return false;
    }
    setFrontEnd(&window);
    initgraph();
    if (graphresult() != grOk) {
        state.SkipWithError("the window did not open");
        return false;
    }
    setfillstyle(solidFill, lightGray);
    bar(0, 0, 639, 349);
    return true;
}

void closeWindow() {
    closegraph();
    setFrontEnd(nullptr);
}

// As the generator does it: a line, then a key test, over and over.
void KeyTestWhileDrawing(benchmark::State& state) {
    if (!openWindow(state)) {
        return;
    }
    int stops = 0;
    for (auto _ : state) {
        line(300, 100, 500, 200);
        stops += kbhit() ? 1 : 0;
    }
    benchmark::DoNotOptimize(stops);
    closeWindow();
}
BENCHMARK(KeyTestWhileDrawing);

// The menu's wait loop with nothing happening.  cpu_share is the process
// CPU time over the wall time: the share of one core the wait takes.
void IdleWaitLoop(benchmark::State& state) {
    if (!openWindow(state)) {
        return;
    }
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        const auto wallStart = std::chrono::steady_clock::now();
        const auto end = wallStart + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            mouseReadMotion();
            kbhit();
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(wall);
        state.counters["cpu_share"] = cpu / wall;
    }
    closeWindow();
}
BENCHMARK(IdleWaitLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
