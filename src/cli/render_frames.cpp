/*
 * Finds the scene files of a name in the current folder and works out which of them still lack an
 * up-to-date picture. findFrames settles the name, the format and the setup file in that order,
 * then walks the numbered scene files and asks pictureIsCurrent about each, leaving the result in
 * a FrameSet. keptPicturesProblem works on such a filled set: it compares the pictures that will
 * not be rendered again with the size asked, measuring them through pngSize. Problems come back as
 * text, which is empty when there is none.
 */
#include "cli/render_frames.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "spiral/params.h"
#include "spiral/setting_texts.h"
#include "writers/scene_writer.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

std::int16_t outputOf(SceneFormat format) {
    return format == SceneFormat::pov ? outputPov : outputVivid;
}

// The writers' own names, so the two can never disagree.
std::string sceneFileName(SceneFormat format, std::string_view baseName, int frame) {
    // The name is copied into a std::string because the buffer ends with this function.
    TextBuffer name{};
    return std::string(sceneWriterFor(outputOf(format)).frameFileName(name, baseName, frame));
}

std::string setupFileName(SceneFormat format, std::string_view baseName) {
    TextBuffer name{};
    return std::string(sceneWriterFor(outputOf(format)).setupFileName(name, baseName));
}

// The error_code overload does not throw: a file that cannot be examined counts as absent, and so
// does a folder of that name.
bool exists(const std::string& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

std::string withoutExtension(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

std::string sizeText(PictureSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

PictureSize pngSize(const std::string& file) {
    // The signature (8 bytes), the IHDR chunk's length and type (8), then
    // the width and the height, 4 bytes each, most significant first.
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened or has fewer than 24 bytes gives 0 by 0.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {};
    }
    const auto number = [&header](std::size_t at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    return {number(16), number(20)};
}

std::string keptPicturesProblem(const FrameSet& set, PictureSize asked) {
    std::size_t next = 0;  // into toRender, which is in frame order
    for (std::size_t index = 0; index < set.frames.size(); ++index) {
        // With frames 0 to 3 and toRender {1, 3}, frames 0 and 2 are measured, 1 and 3 skipped.
        // One pass is enough only because toRender is ascending.
        if (next < set.toRender.size() && set.toRender[next] == index) {
            ++next;
            continue;
        }
        const std::string picture = set.frames[index].picture();
        if (const PictureSize kept = pngSize(picture); kept != asked) {
            return picture + " is " + sizeText(kept) + ", not the " + sizeText(asked) +
                   " asked: to render at " + sizeText(asked) + " remove the pictures (" +
                   set.frames.front().picture() + " to " + set.frames.back().picture() +
                   "); to keep them, ask --size " + sizeText(kept);
        }
    }
    return {};
}

bool pictureIsCurrent(const std::string& picture, const std::string& scene,
                      const std::string& setupFile) {
    std::error_code error;
    const fs::file_time_type rendered = fs::last_write_time(picture, error);
    if (error) {
        return false;
    }
    const fs::file_time_type written = fs::last_write_time(scene, error);
    const fs::file_time_type setUp = fs::last_write_time(setupFile, error);
    // Both comparisons are strict: a picture with the same time as its scene or setup file is
    // rendered again.
    return !error && rendered > written && rendered > setUp;
}

std::string findFrames(std::string_view name, FrameSet& set) {
    SpiralParams named;
    if (const std::string problem = applySetting(named, *findSettingKey("name"), name);
        !problem.empty()) {
        return "NAME " + std::string(name) + ": " + problem;
    }
    set.name = named.fileName;
    // Frame 0 decides the format, and pov wins when both formats are there.
    if (exists(sceneFileName(SceneFormat::pov, set.name, 0))) {
        set.format = SceneFormat::pov;
    } else if (exists(sceneFileName(SceneFormat::vivid, set.name, 0))) {
        set.format = SceneFormat::vivid;
    } else {
        return "no scene files for " + set.name + " here (" +
               sceneFileName(SceneFormat::pov, set.name, 0) + " or " +
               sceneFileName(SceneFormat::vivid, set.name, 0) + "); \"torvex make --name " +
               set.name + "\" or MAKE in the menu writes them";
    }
    set.setupFile = setupFileName(set.format, set.name);
    if (!exists(set.setupFile)) {
        return set.setupFile + " is missing: every frame includes it; write the scene files " +
               "again with \"torvex make --name " + set.name + "\" or MAKE in the menu";
    }
    set.frames.clear();
    set.toRender.clear();
    // The first number without a file ends the set: with 0, 1 and 3 present, only 0 and 1 are
    // taken.
    for (int number = 0;; ++number) {
        std::string scene = sceneFileName(set.format, set.name, number);
        if (!exists(scene)) {
            break;
        }
        // Braces evaluate from left to right, so the base name is cut from scene before the move
        // takes its text.
        set.frames.push_back({withoutExtension(scene), std::move(scene)});
        const Frame& frame = set.frames.back();
        if (!pictureIsCurrent(frame.picture(), frame.scene, set.setupFile)) {
            set.toRender.push_back(set.frames.size() - 1);
        }
    }
    return {};
}

}  // namespace torvex::cli
