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
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colors/color_table.h"
#include "generator/animation.h"
#include "menu/menu_state.h"
#include "menu/params.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/screen.h"

namespace {

using namespace torvex;

constexpr std::size_t blockSize = std::size_t{1} << 20;

// What start-up leaves for a run: graphics, the screen figures and the
// default parameters with their colors.
void prepareRun() {
    platform::resetInput();
    platform::initgraph();
    activePage = 1;
    computeMenuLayout(platform::getmaxx(), platform::getmaxy());
    screenMaxX = static_cast<std::int16_t>(platform::getmaxx());
    screenMaxY = static_cast<std::int16_t>(platform::getmaxy());
    previewScale = 116;
    fillColorTable();
    spiralParams = SpiralParams{};
    setColor(ColorTarget::outer, 81);
    setColor(ColorTarget::inner, 33);
    setColor(ColorTarget::middle, 107);
    spiralParams.fileName = "BIG";
}

struct WrittenFile {
    std::string name;
    std::string bytes;
};

// A fresh folder to write into, current while the benchmark runs.
class ScratchDir {
  public:
    ScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torvex-run-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::vector<WrittenFile> files() const {
        std::vector<WrittenFile> result;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            result.push_back({entry.path().filename().string(), bytes.str()});
        }
        return result;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::int64_t totalBytes(const std::vector<WrittenFile>& files) {
    std::int64_t total = 0;
    for (const WrittenFile& f : files) {
        total += static_cast<std::int64_t>(f.bytes.size());
    }
    return total;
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
    ScratchDir scratch;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateSpiral());
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(scratch.files()));
}

void rawWrite(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    ScratchDir scratch;
    generateSpiral();
    const std::vector<WrittenFile> files = scratch.files();
    for (auto _ : state) {
        for (const WrittenFile& f : files) {
            const int fd = ::open(f.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            for (std::size_t at = 0; at < f.bytes.size(); at += blockSize) {
                const std::size_t count = std::min(blockSize, f.bytes.size() - at);
                if (::write(fd, f.bytes.data() + at, count) != static_cast<ssize_t>(count)) {
                    state.SkipWithError("write failed");
                }
            }
            ::close(fd);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

}  // namespace

BENCHMARK(previewFrame)->Name("PreviewFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: the output format, 0 POV-Ray, 1 Vivid.
BENCHMARK(makeRun)->Name("MakeRun")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rawWrite)->Name("RawWrite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
