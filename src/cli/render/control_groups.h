// The control groups this process runs in, as the kernel shows them: a
// limit set on a group (a CPU quota, a memory limit) holds for every
// process in it and in the groups below it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::cli {

struct ControlGroupFolders {
    bool unified = false;  // cgroup v2, one hierarchy for every controller
    // This process's group first, then each group above it up to the root
    // of the mounted hierarchy.
    std::vector<std::string> folders;
};

// The folders of the hierarchy that holds controller ("cpu", "memory"):
// the cgroup v1 hierarchy that has it, else the unified one.  Empty when
// neither is mounted where this process can see it.
ControlGroupFolders controlGroupFolders(std::string_view controller);

// The first line of a file of a group's folder; nothing when it is not
// there.
std::optional<std::string> groupValue(const std::string& folder, std::string_view file);

// A number of a memory.stat file ("inactive_file 4096"); nothing when it
// lacks the key.
std::optional<std::uint64_t> groupStat(const std::string& folder, std::string_view key);

}  // namespace torvex::cli
