// For a build without threads (the browser's): the program's thread
// writes everything.
#include "writers/output_file.h"

namespace torvex {

bool writeBehind = false;

}  // namespace torvex
