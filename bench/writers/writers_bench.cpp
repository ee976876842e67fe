// The whole MAKE output of a large spiral against a plain write of the same
// bytes from memory.  Both report MB/s; the goal is that making the files
// costs at most 1.5 times the raw write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colors/color_table.h"
#include "menu/params.h"
#include "scene_files.h"
#include "writers/scene_writer.h"

namespace {

using namespace torvex;

constexpr std::size_t blockSize = std::size_t{1} << 20;

struct WrittenFile {
    std::string name;
    std::string bytes;
};

// A fresh folder to write into, current while the benchmark runs.
class ScratchDir {
  public:
    ScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torvex-bench-XXXXXX").string();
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

void setLargeSpiral(std::int16_t output) {
    fillColorTable();
    spiralParams = SpiralParams{};
    setColor(ColorTarget::outer, 81);
    setColor(ColorTarget::inner, 33);
    setColor(ColorTarget::middle, 107);
    spiralParams.fileName = "BIG";
    spiralParams.sides = 200;
    spiralParams.levels = 200;
    spiralParams.layers = 5;
    spiralParams.frames = 3;
    spiralParams.output = output;
}

std::size_t totalBytes(const std::vector<WrittenFile>& files) {
    std::size_t total = 0;
    for (const WrittenFile& f : files) {
        total += f.bytes.size();
    }
    return total;
}

void makeOutput(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    ScratchDir scratch;
    for (auto _ : state) {
        testing::writeSceneFiles();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(totalBytes(scratch.files())));
}

void rawWrite(benchmark::State& state) {
    setLargeSpiral(static_cast<std::int16_t>(state.range(0)));
    ScratchDir scratch;
    testing::writeSceneFiles();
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
