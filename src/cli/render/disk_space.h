// Whether the folder can take more bytes: after a ray tracer or ffmpeg
// failed, this tells a full disk from the program's own trouble, which
// their messages ("Frontend halted render.") do not.
#pragma once

#include <cstddef>
#include <string>

namespace torvex::cli {

// Tries to set aside bytes in a new file in the current folder (and then
// removes it).  Returns the empty text when it could, else why not, as a
// phrase: "the disk is full".
std::string spaceProblem(std::size_t bytes);

// The same phrase for a write that failed with error.
std::string writeErrorText(int error);

}  // namespace torvex::cli
