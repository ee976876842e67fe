// The drawing the TEST preview does every frame, and the key tests of the
// generator, on the surface alone.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

using namespace platform;

struct Segment {
    int x1, y1, x2, y2;
};

// Segments like the preview's polygon sides: anywhere in the preview
// interior (338 x 249), some of them reaching past its edge.
std::vector<Segment> previewSegments(std::size_t count) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> xs(-20, 357), ys(-20, 268);
    std::vector<Segment> segments(count);
    for (Segment& s : segments) {
        s = {xs(random), ys(random), xs(random), ys(random)};
    }
    return segments;
}

void ClearPreviewAndDraw100000Lines(benchmark::State& state) {
    setFrontEnd(nullptr);
    initgraph();
    const std::vector<Segment> segments = previewSegments(100'000);
    setviewport(284, 37, 621, 285, true);
    for (auto _ : state) {
        clearviewport();
        int level = 0;
        for (const Segment& s : segments) {
            setcolor(1 + (level++ & 7));
            line(s.x1, s.y1, s.x2, s.y2);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments.size()));
}
BENCHMARK(ClearPreviewAndDraw100000Lines)->Unit(benchmark::kMillisecond);

// The generator's checkpoint between the lines of a frame: a key test and
// a look at the buttons.
void CheckpointBetweenLines(benchmark::State& state) {
    setFrontEnd(nullptr);
    initgraph();
    setviewport(284, 37, 621, 285, true);
    int stops = 0;
    for (auto _ : state) {
        line(10, 10, 200, 150);
        stops += kbhit() ? 1 : 0;
        mousePollButtons();
    }
    benchmark::DoNotOptimize(stops);
}
BENCHMARK(CheckpointBetweenLines);

}  // namespace
