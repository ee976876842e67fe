#include <sched.h>

#include "writers/output_file.h"

namespace torvex {

namespace {

// A second thread only helps with a second core to run on.
bool severalCores() {
    cpu_set_t cores;
    return ::sched_getaffinity(0, sizeof cores, &cores) != 0 || CPU_COUNT(&cores) > 1;
}

}  // namespace

bool writeBehind = severalCores();

}  // namespace torvex
