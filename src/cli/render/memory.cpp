/*
 * Reads memory figures from /proc, the control group files and the process's own limits, and gives
 * them in bytes. memoryRoom takes the least of the system's figure and those of the groups, and a
 * figure that cannot be read is left out rather than counted as zero. Nothing is kept between
 * calls: each look reads the files afresh.
 */
#include "cli/render/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace torvex::cli {

namespace {

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
// A cgroup v1 group without a limit shows about 2^63.
constexpr std::uint64_t noLimit = std::uint64_t{1} << 60;

std::optional<std::uint64_t> availableBytes() {
    std::ifstream in("/proc/meminfo");
    for (std::string key; in >> key;) {
        std::uint64_t kilobytes = 0;
        if (!(in >> kilobytes)) {
            break;
        }
        if (key == "MemAvailable:") {
            return kilobytes * 1024;
        }
        // Drops the unit after the number, so that the next word read is a key again.
        in.ignore(64, '\n');
    }
    return std::nullopt;
}

// strtoull stops at the first character that is no digit, so a line end after the number does no
// harm.
std::optional<std::uint64_t> number(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->front() < '0' || text->front() > '9') {
        return std::nullopt;  // also "max": no limit
    }
    return std::strtoull(text->c_str(), nullptr, 10);
}

// What the group still allows; nothing when it sets no limit.
std::optional<std::uint64_t> groupRoom(const std::string& folder, bool unified) {
    const std::optional<std::uint64_t> limit =
        number(groupValue(folder, unified ? "memory.max" : "memory.limit_in_bytes"));
    const std::optional<std::uint64_t> usage =
        number(groupValue(folder, unified ? "memory.current" : "memory.usage_in_bytes"));
    if (!limit || *limit >= noLimit || !usage) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> droppable =
        unified ? groupStat(folder, "inactive_file") : groupStat(folder, "total_inactive_file");
    // Both subtractions are capped, since unsigned values would wrap. With a limit of 250 MiB,
    // usage of 300 and 100 droppable, 200 are held and 50 are left; a group over its limit has 0.
    const std::uint64_t held = *usage - std::min(*usage, droppable.value_or(0));
    return *limit - std::min(*limit, held);
}

}  // namespace

ControlGroupFolders memoryGroups() {
    return controlGroupFolders("memory");
}

std::optional<std::uint64_t> memoryRoom(const ControlGroupFolders& groups) {
    std::optional<std::uint64_t> room = availableBytes();
    for (const std::string& folder : groups.folders) {
        if (const std::optional<std::uint64_t> allowed = groupRoom(folder, groups.unified)) {
            room = std::min(room.value_or(*allowed), *allowed);
        }
    }
    return room;
}

std::uint64_t residentBytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages.
    if (!(in >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

bool addressSpaceLimited() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

std::uint64_t estimatedFrameBytes(std::uint64_t sceneBytes, std::uint64_t pixels) {
    // A scene of 1 MiB at 640x480 gives 24 MiB + 9 MiB + 7,372,800 bytes, about 40 MiB.
    return 24 * mebibyte + 9 * sceneBytes + 24 * pixels;
}

}  // namespace torvex::cli
