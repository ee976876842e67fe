// For a build without threads (the browser's): the program's thread
// formats and writes everything.
#include "writers/side_workers.h"

namespace torvex {

unsigned sideWorkerThreads = 0;

}  // namespace torvex
