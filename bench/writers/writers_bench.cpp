// The whole MAKE output of a large spiral against a plain write of the same
// bytes from memory.  Both report MB/s; the goal is that making the files
// costs at most 1.5 times the raw write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>

#include "menu/params.h"
#include "support/reference_scene.h"
#include "support/work_folder.h"

namespace {

using namespace torvex;

constexpr std::size_t blockSize = std::size_t{1} << 20;

using WrittenFiles = std::map<std::string, std::string>;

void setLargeSpiral(std::int16_t output) {
    testing::useDefaultParams();
    spiralParams.fileName = "BIG";
    spiralParams.sides = 200;
    spiralParams.levels = 200;
    spiralParams.layers = 5;
    spiralParams.frames = 3;
    spiralParams.output = output;
}

std::size_t totalBytes(const WrittenFiles& files) {
    std::size_t total = 0;
    for (const auto& [name, bytes] : files) {
        total += bytes.size();
    }
    return total;
}

void makeOutput(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("bench");
    for (auto _ : state) {
        testing::writeSceneFiles();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(totalBytes(scratch.fileContents())));
}

void rawWrite(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    const testing::WorkFolder scratch("bench");
    testing::writeSceneFiles();
    const WrittenFiles files = scratch.fileContents();
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
                const std::size_t count = std::min(blockSize, bytes.size() - at);
                if (::write(fd, bytes.data() + at, count) != static_cast<ssize_t>(count)) {
                    state.SkipWithError("write failed");
                }
            }
            ::close(fd);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(totalBytes(files)));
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
