#include <sched.h>

#include "writers/side_workers.h"

namespace torvex {

namespace {

// Two workers, one formatting while the other writes.  More of them only
// pass the file from core to core: the writes of one file are one after
// the other anyway, and each core that takes them over pays for the file
// system's state moving to it.
unsigned workersForThisMachine() {
    cpu_set_t cores;
    const bool oneCore =
        ::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) <= 1;
    return oneCore ? 0 : 2;
}

}  // namespace

unsigned sideWorkerThreads = workersForThisMachine();

}  // namespace torvex
