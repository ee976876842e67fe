/*
 * Finds one animation's scene files in the current folder and tells which of their pictures still
 * hold. findFrames settles the format, the setup file and its time, then takeFramesOfTheSetupsRun
 * fills in the frames and those left out. recordFor puts the times found then into a new picture's
 * record, and keptPictures compares such records with the files' times as they are when it runs.
 * Modification times alone tie a scene or a picture to a run.
 */
#include "cli/render/frames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "cli/arguments.h"
#include "spiral/params.h"
#include "writers/older_frames.h"
#include "writers/scene_writer.h"

namespace torvex::cli {

namespace {

constexpr int failedStatus = 1;

// The writers' own names, so the two can never disagree.
std::string sceneFileName(OutputFormat format, std::string_view baseName, int frame) {
    TextBuffer name{};
    return std::string(sceneWriterFor(format).frameFileName(name, baseName, frame));
}

std::string setupFileName(OutputFormat format, std::string_view baseName) {
    TextBuffer name{};
    return std::string(sceneWriterFor(format).setupFileName(name, baseName));
}

// Nothing for a file that is missing, cannot be looked at or is no regular file; stat follows a
// link, so one to a regular file counts.
std::optional<timespec> modified(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_mtim;
}

// Strictly older: a frame with the very time of the setup file counts as of its run, which matters
// where a file system keeps coarse times. The nanoseconds decide only within the same second.
bool older(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

std::string withoutExtension(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

// Every scene file of the name here, by frame number, with its time.
std::map<int, timespec> sceneFiles(OutputFormat format, std::string_view baseName) {
    std::map<int, timespec> found;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("."), ::closedir);
    if (!folder) {
        return found;
    }
    const SceneWriter& writer = sceneWriterFor(format);
    while (const dirent* entry = ::readdir(folder.get())) {
        int frame = 0;
        if (isFrameFileName(writer, baseName, entry->d_name, frame)) {
            // A file that vanished since readdir named it, or a folder with a frame's name, is
            // passed over.
            if (const std::optional<timespec> time = modified(entry->d_name)) {
                found.emplace(frame, *time);
            }
        }
    }
    return found;
}

std::string writeAgain(const FrameSet& set) {
    return "write the scene files again with \"torvex make --name " + set.name +
           "\" or MAKE in the menu";
}

// The frames of the run that wrote the setup file: those not older than it,
// which must be 0 to the last of them without a gap.
Refusal takeFramesOfTheSetupsRun(const std::map<int, timespec>& scenes, const timespec& setUp,
                                 FrameSet& set) {
    // The map goes up by number, so count ends one past the highest frame that is not older than
    // the setup file. With 0, 1 and 2 new and 3 and 4 older it is 3, and 3 and 4 end in leftOut;
    // with only 2 older among 0 to 3 it is 4, and the loop below refuses at 2.
    int count = 0;
    for (const auto& [number, time] : scenes) {
        if (!older(time, setUp)) {
            count = number + 1;
        }
    }
    if (count == 0) {
        return {failedStatus, sceneFileName(set.format, set.name, 0) +
                                  " and every other scene file of " + set.name +
                                  " are older than " + set.setupFile +
                                  ", so none is of the MAKE that wrote it (one stopped before " +
                                  "its first frame?): " + writeAgain(set)};
    }
    for (int number = 0; number < count; ++number) {
        const std::string scene = sceneFileName(set.format, set.name, number);
        const auto found = scenes.find(number);
        if (found == scenes.end()) {
            return {failedStatus, scene + " is missing: the MAKE that wrote " + set.setupFile +
                                      " wrote frames up to " +
                                      sceneFileName(set.format, set.name, count - 1) + "; " +
                                      writeAgain(set)};
        }
        if (older(found->second, setUp)) {
            return {failedStatus, scene + " is older than " + set.setupFile +
                                      ", so it is not of the MAKE that wrote it and " +
                                      sceneFileName(set.format, set.name, count - 1) + "; " +
                                      writeAgain(set)};
        }
        // Frames are added as they pass, so after a refusal the set may hold those before the gap:
        // go by the status, not by the frames.
        set.frames.push_back({withoutExtension(scene), scene, timeText(found->second)});
    }
    for (auto at = scenes.lower_bound(count); at != scenes.end(); ++at) {
        set.leftOut.push_back(sceneFileName(set.format, set.name, at->first));
    }
    return {};
}

}  // namespace

std::string sizeText(PictureSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

PictureSize pngSize(const std::string& file) {
    // The signature (8 bytes), the IHDR chunk's length and type (8), then
    // the width and the height, 4 bytes each, most significant first.
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened or has fewer than 24 bytes ends here as 0 by 0.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {};
    }
    // The bytes 0, 0, 2 and 128 give 2 * 256 + 128 = 640.
    const auto number = [&header](std::size_t at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    return {number(16), number(20)};
}

// The times are those of when the frames were found, not of now: should a scene file be written
// again while its picture renders, keptPictures sees a time that differs and does not take the
// picture for current.
PictureRecord recordFor(const FrameSet& set, const Frame& frame, const PictureWish& wish) {
    return {frame.sceneTime, set.setupTime, wish.size, wish.quality, wish.camera};
}

std::vector<KeptPicture> keptPictures(const FrameSet& set, const PictureWish& wish) {
    const std::optional<timespec> setUp = modified(set.setupFile);
    std::vector<KeptPicture> pictures;
    for (const Frame& frame : set.frames) {
        // Each frame gets its entry before the checks, so the result's indexes match set.frames;
        // one that fails them keeps the state none.
        KeptPicture& kept =
            pictures.emplace_back(KeptPicture{.record = readPictureRecord(frame.picture())});
        const std::optional<PictureRecord>& record = kept.record;
        const std::optional<timespec> scene = modified(frame.scene);
        if (!record || !scene || !setUp || record->sceneTime != timeText(*scene) ||
            record->setupTime != timeText(*setUp)) {
            continue;
        }
        const bool asWished = record->size == wish.size && record->quality == wish.quality &&
                              record->camera == wish.camera;
        kept.state = asWished ? PictureState::current : PictureState::otherwise;
    }
    return pictures;
}

// The order of the questions decides where files of both formats lie side by side: a frame 0 goes
// before a setup file, and POV-Ray before Vivid.
Refusal findFrames(std::string_view fileName, FrameSet& set) {
    set = FrameSet{};
    set.name = fileName;
    // By frame 0, or else by the setup file: its frames then lack frame 0.
    if (modified(sceneFileName(outputPov, set.name, 0))) {
        set.format = outputPov;
    } else if (modified(sceneFileName(outputVivid, set.name, 0))) {
        set.format = outputVivid;
    } else if (modified(setupFileName(outputPov, set.name))) {
        set.format = outputPov;
    } else if (modified(setupFileName(outputVivid, set.name))) {
        set.format = outputVivid;
    } else {
        return {usageStatus, "no scene files for " + set.name + " here (" +
                                 sceneFileName(outputPov, set.name, 0) + " or " +
                                 sceneFileName(outputVivid, set.name, 0) +
                                 "); \"torvex make --name " + set.name +
                                 "\" or MAKE in the menu writes them"};
    }
    set.setupFile = setupFileName(set.format, set.name);
    const std::optional<timespec> setUp = modified(set.setupFile);
    if (!setUp) {
        return {usageStatus,
                set.setupFile + " is missing: every frame includes it; " + writeAgain(set)};
    }
    set.setupTime = timeText(*setUp);
    // The format, name and setupFile are read out of set there, so they must be filled in by now.
    return takeFramesOfTheSetupsRun(sceneFiles(set.format, set.name), *setUp, set);
}

}  // namespace torvex::cli
