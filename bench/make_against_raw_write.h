// Timing a MAKE against the least any program has to do to leave the same
// files: writing their bytes from memory into fresh files.
//
// Every pass writes into a new empty folder, so no pass replaces or
// truncates the files of the one before.  One untimed pass of each comes
// first; the raw write's bytes were read back from the first MAKE, so they
// are in memory.  The iteration time is the MAKE's; the counters give both
// times and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/fresh_folder.h"
#include "support/work_folder.h"

namespace torvex::testing {

template <typename Make>
void timeMakeAgainstRawWrite(benchmark::State& state, Make make) {
    const WorkFolder scratch("make-bench");
    FileContents files;
    secondsInFreshFolder([&] {
        make();
        files = WorkFolder::contentsOf(std::filesystem::current_path());
    });
    secondsInFreshFolder([&files] { writeRaw(files); });

    double makeSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state) {
        const double made = secondsInFreshFolder(make);
        rawSeconds += secondsInFreshFolder([&files] { writeRaw(files); });
        makeSeconds += made;
        state.SetIterationTime(made);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["make_ms"] = 1000.0 * makeSeconds / iterations;
    state.counters["raw_write_ms"] = 1000.0 * rawSeconds / iterations;
    state.counters["make_over_raw"] = makeSeconds / rawSeconds;
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

}  // namespace torvex::testing
