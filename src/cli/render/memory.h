// The memory the render's ray tracers may take, and what a frame takes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

#include "cli/render/control_groups.h"

namespace torvex::cli {

// The memory control groups of this process, found once for as many looks
// at the room as a run takes.
ControlGroupFolders memoryGroups();

// The bytes that can still be taken: what the system has available
// (MemAvailable) and, when less, what every one of the groups still
// allows, its limit less what its processes hold beside file cache the
// kernel can drop.  Nothing when neither can be read.
std::optional<std::uint64_t> memoryRoom(const ControlGroupFolders& groups);

// The bytes a running process holds in memory; 0 when it is gone.
std::uint64_t residentBytes(pid_t pid);

// Whether an address-space limit (ulimit -v) holds each process.
bool addressSpaceLimited();

// What POV-Ray 3.7 holds at most for a frame, before a frame of the run
// was measured: measured here, about 20 MB of its own, 8 bytes for each
// byte of the scene it parses and 20 for each pixel of the picture it
// keeps; estimated above that.
std::uint64_t estimatedFrameBytes(std::uint64_t sceneBytes, std::uint64_t pixels);

}  // namespace torvex::cli
