/*
 * Finds the folders where the kernel shows this process's control groups and reads values from the
 * files in them. controlGroupFolders joins two sources: /proc/self/mountinfo tells where a
 * hierarchy is visible, /proc/self/cgroup tells the process's place in it, and foldersUpFrom turns
 * the pair into folder names, innermost first. Those names are what groupValue and groupStat take.
 * Nothing is kept between calls, so each one reads the kernel's files anew.
 */
#include "cli/render/control_groups.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace torvex::cli {

namespace {

struct Mount {
    std::string root;   // the group the hierarchy shows at its mount point
    std::string point;  // where it is mounted
    std::string type;   // "cgroup" or "cgroup2"
    std::string superOptions;
};

// Blanks and the like in mountinfo's paths come as octal escapes: "\040".
std::string unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // An escape needs three octal digits after the backslash, all taken by from_chars: "\040"
        // gives 32, a blank, and at moves on by 3 plus the loop's own step. Anything else, such as
        // "\04x", is copied as it stands.
        if (text[at] == '\\' && at + 3 < text.size()) {
            int code = 0;
            const auto [end, error] =
                std::from_chars(text.data() + at + 1, text.data() + at + 4, code, 8);
            if (error == std::errc{} && end == text.data() + at + 4) {
                plain += static_cast<char>(code);
                at += 3;
                continue;
            }
        }
        plain += text[at];
    }
    return plain;
}

// "36 27 0:32 ROOT POINT OPTIONS [TAGS...] - TYPE SOURCE SUPEROPTIONS"
std::vector<Mount> controlGroupMounts() {
    std::vector<Mount> mounts;
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string id, parent, device, root, point, options, word;
        words >> id >> parent >> device >> root >> point >> options;
        // The number of tags varies and may be zero, so the lone "-" is what shows where the type
        // begins.
        while (words >> word && word != "-") {
        }
        Mount mount{unescaped(root), unescaped(point), {}, {}};
        std::string source;
        words >> mount.type >> source >> mount.superOptions;
        if (mount.type == "cgroup" || mount.type == "cgroup2") {
            mounts.push_back(std::move(mount));
        }
    }
    return mounts;
}

bool listHas(std::string_view list, std::string_view item) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Whole items are compared, so "cpu" is found in "cpu,cpuacct" but not in "cpuset".
        if (list.substr(0, comma) == item) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The group path of this process in the hierarchy: "ID:CONTROLLERS:PATH",
// with no controllers for the unified one.
std::optional<std::string> groupPath(bool unified, std::string_view controller) {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string_view controllers =
            std::string_view(line).substr(first + 1, second - first - 1);
        if (unified ? controllers.empty() : listHas(controllers, controller)) {
            return line.substr(second + 1);
        }
    }
    return std::nullopt;
}

// The group's folder and those above it, as far as the mount shows them.
std::vector<std::string> foldersUpFrom(const Mount& mount, const std::string& path) {
    // An empty root keeps the leading slash when the root is cut off path: "/a/b" stays "/a/b"
    // under "/", while a mount root of "/a" leaves "/b".
    const std::string root = mount.root == "/" ? "" : mount.root;
    if (!path.starts_with(root)) {
        return {};
    }
    std::string inside = path.substr(root.size());
    while (inside.ends_with('/')) {
        inside.pop_back();
    }
    std::vector<std::string> folders;
    while (true) {
        // With point "/sys/fs/cgroup" and inside "/a/b" this adds "/sys/fs/cgroup/a/b",
        // "/sys/fs/cgroup/a" and last the mount point itself, once inside is empty.
        folders.push_back(mount.point + inside);
        if (inside.empty()) {
            break;
        }
        inside.erase(inside.rfind('/'));
    }
    return folders;
}

}  // namespace

ControlGroupFolders controlGroupFolders(std::string_view controller) {
    const std::vector<Mount> mounts = controlGroupMounts();
    // Version 1 goes first because a cgroup2 mount is taken without asking whether it has the
    // controller: with both mounted, the other order could return a hierarchy that lacks it.
    for (const bool unified : {false, true}) {
        for (const Mount& mount : mounts) {
            if (unified != (mount.type == "cgroup2") ||
                (!unified && !listHas(mount.superOptions, controller))) {
                continue;
            }
            // A path outside what this mount shows gives no folders, and the next mount is tried.
            if (const std::optional<std::string> path = groupPath(unified, controller)) {
                if (std::vector<std::string> folders = foldersUpFrom(mount, *path);
                    !folders.empty()) {
                    return {unified, std::move(folders)};
                }
            }
        }
    }
    return {};
}

std::optional<std::string> groupValue(const std::string& folder, std::string_view file) {
    std::ifstream in(folder + "/" + std::string(file));
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    return line;
}

std::optional<std::uint64_t> groupStat(const std::string& folder, std::string_view key) {
    std::ifstream in(folder + "/memory.stat");
    for (std::string name; in >> name;) {
        std::uint64_t value = 0;
        if (!(in >> value)) {
            break;
        }
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace torvex::cli
