// Timing work that writes files, each time into a new empty folder, so
// that no pass replaces or truncates the files of the one before.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace torvex::testing {

// Runs work in a new empty folder inside the current one and returns the
// seconds it took; the folder is removed afterwards, untimed.
template <typename Work>
double secondsInFreshFolder(Work work) {
    static int serial = 0;
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    const fs::path fresh = here / ("pass-" + std::to_string(serial++));
    fs::create_directory(fresh);
    fs::current_path(fresh);
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    fs::current_path(here);
    fs::remove_all(fresh);
    return seconds.count();
}

}  // namespace torvex::testing
