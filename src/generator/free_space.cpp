#include "generator/free_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <limits>

#include "base/fatal.h"
#include "base/report_text.h"
#include "generator/run_size.h"
#include "spiral/params.h"
#include "writers/scene_writer.h"

namespace torvex {

namespace {

// What a file of that many bytes takes: whole blocks.
std::uint64_t inBlocks(std::uint64_t bytes, std::uint64_t block) {
    return (bytes + block - 1) / block * block;
}

// The space a regular file under the name takes now, which its
// replacement gives back.
std::uint64_t spaceTaken(std::string_view name) {
    struct stat info {};
    const std::string path(name);
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_blocks) * 512;
}

}  // namespace

std::optional<SpaceShortage> spaceShortage(const SpiralParams& params) {
    struct statvfs folder {};
    if (::statvfs(".", &folder) != 0 || (folder.f_flag & ST_RDONLY) != 0 || folder.f_frsize == 0) {
        return std::nullopt;  // a read-only folder refuses the first file itself
    }
    const std::uint64_t block = folder.f_frsize;
    const std::uint64_t free = static_cast<std::uint64_t>(folder.f_bavail) * block;

    const RunFileSizes sizes = runFileSizes(params);
    const SceneWriter& writer = sceneWriterFor(params.output);
    // The space the run has added so far, and the most at any moment:
    // while a file is written under its temporary name, the file it
    // replaces is still there.  The largest runs pass 2^64 bytes.
    using Wide = __int128;
    Wide added = 0;
    Wide fullest = 0;
    const auto write = [&](std::uint64_t bytes, std::string_view name) {
        const Wide size = inBlocks(bytes, block);
        fullest = std::max(fullest, added + size);
        added += size - static_cast<Wide>(spaceTaken(name));
    };
    TextBuffer name{};
    write(sizes.setup, writer.setupFileName(name, params.fileName));
    for (std::size_t frame = 0; frame < sizes.frames.size(); ++frame) {
        write(sizes.frames[frame],
              writer.frameFileName(name, params.fileName, static_cast<int>(frame)));
    }
    const auto needed = static_cast<std::uint64_t>(
        std::min<Wide>(fullest, std::numeric_limits<std::uint64_t>::max()));
    if (needed <= free) {
        return std::nullopt;
    }
    return SpaceShortage{needed, free};
}

std::string shortageText(const SpaceShortage& shortage, std::string_view folder) {
    std::string needed = formatBytes(shortage.needed);
    std::string free = formatBytes(shortage.free);
    if (needed == free) {  // too close for the rounded figures to tell apart
        needed = std::to_string(shortage.needed) + " bytes";
        free = std::to_string(shortage.free) + " bytes";
    }
    const bool beyondCount = shortage.needed == std::numeric_limits<std::uint64_t>::max();
    return "the files need " + std::string(beyondCount ? "more than " : "up to ") + needed +
           " but " + std::string(folder) + " has " + free + " free";
}

}  // namespace torvex
