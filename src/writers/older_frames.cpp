/*
 * Moves a setup file's modification time past that of the frame files already in the folder under
 * its base name. One scan of the current folder finds the newest frame time, telling frames by the
 * writer's own naming through isFrameFileName. The setup file is then touched in short steps until
 * its own time is strictly later.
 */
#include "writers/older_frames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <charconv>
#include <memory>
#include <string>

namespace torvex {

namespace {

// File times of folders shared over the network or on old file systems
// can move in steps of up to two seconds.
constexpr int mostWaits = 2500;
// One millisecond: 2500 such waits come to about 2.5 seconds, more than the two-second step.
constexpr timespec waitStep = {0, 1'000'000};

bool later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The latest modification time of the frame files here; 0 for none.
timespec newestFrameTime(const SceneWriter& writer, std::string_view baseName) {
    timespec newest{};
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("."), ::closedir);
    if (!folder) {
        return newest;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        int frame = 0;
        struct stat info {};
        if (isFrameFileName(writer, baseName, entry->d_name, frame) &&
            ::lstat(entry->d_name, &info) == 0 && later(info.st_mtim, newest)) {
            newest = info.st_mtim;
        }
    }
    return newest;
}

}  // namespace

bool isFrameFileName(const SceneWriter& writer, std::string_view baseName, std::string_view name,
                     int& frame) {
    if (!name.starts_with(baseName)) {
        return false;
    }
    const std::string_view rest = name.substr(baseName.size());
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), frame);
    if (error != std::errc{} || frame < 0) {
        return false;
    }
    // The number is turned back into a name and compared whole, so other padding, another
    // extension or stray text after the digits is turned down.
    TextBuffer buffer{};
    return writer.frameFileName(buffer, baseName, frame) == name;
}

void placeAfterOlderFrames(const SceneWriter& writer, std::string_view baseName,
                           std::string_view setupFile) {
    const timespec newest = newestFrameTime(writer, baseName);
    const std::string setup(setupFile);
    for (int wait = 0; wait < mostWaits; ++wait) {
        struct stat info {};
        // Equal times are not enough, as they would not tell which came first. A setup file whose
        // time cannot be had ends the wait too.
        if (::stat(setup.c_str(), &info) != 0 || later(info.st_mtim, newest)) {
            return;
        }
        ::nanosleep(&waitStep, nullptr);
        ::utimensat(AT_FDCWD, setup.c_str(), nullptr, 0);
    }
}

}  // namespace torvex
