#include "cli/render_frames.h"

#include <filesystem>

#include "spiral/params.h"
#include "spiral/setting_texts.h"
#include "writers/scene_writer.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

std::int16_t outputOf(SceneFormat format) {
    return format == SceneFormat::pov ? outputPov : outputVivid;
}

// The writers' own names, so the two can never disagree.  They read the
// base name from the parameter set.
std::string sceneFileName(SceneFormat format, int frame) {
    TextBuffer name{};
    return std::string(sceneWriterFor(outputOf(format)).frameFileName(name, frame));
}

std::string setupFileName(SceneFormat format) {
    TextBuffer name{};
    return std::string(sceneWriterFor(outputOf(format)).setupFileName(name));
}

bool exists(const std::string& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

std::string withoutExtension(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

}  // namespace

bool pictureIsCurrent(const std::string& picture, const std::string& scene,
                      const std::string& setupFile) {
    std::error_code error;
    const fs::file_time_type rendered = fs::last_write_time(picture, error);
    if (error) {
        return false;
    }
    const fs::file_time_type written = fs::last_write_time(scene, error);
    const fs::file_time_type setUp = fs::last_write_time(setupFile, error);
    return !error && rendered > written && rendered > setUp;
}

std::string findFrames(std::string_view name, FrameSet& set) {
    SpiralParams named;
    if (const std::string problem = applySetting(named, *findSettingKey("name"), name);
        !problem.empty()) {
        return "NAME " + std::string(name) + ": " + problem;
    }
    set.name = named.fileName;
    spiralParams.fileName = set.name;
    if (exists(sceneFileName(SceneFormat::pov, 0))) {
        set.format = SceneFormat::pov;
    } else if (exists(sceneFileName(SceneFormat::vivid, 0))) {
        set.format = SceneFormat::vivid;
    } else {
        return "no scene files for " + set.name + " here (" + sceneFileName(SceneFormat::pov, 0) +
               " or " + sceneFileName(SceneFormat::vivid, 0) + "); \"torvex make --name " +
               set.name + "\" or MAKE in the menu writes them";
    }
    set.setupFile = setupFileName(set.format);
    if (!exists(set.setupFile)) {
        return set.setupFile + " is missing: every frame includes it; write the scene files " +
               "again with \"torvex make --name " + set.name + "\" or MAKE in the menu";
    }
    set.frames.clear();
    set.toRender.clear();
    for (int number = 0;; ++number) {
        std::string scene = sceneFileName(set.format, number);
        if (!exists(scene)) {
            break;
        }
        set.frames.push_back({withoutExtension(scene), std::move(scene)});
        const Frame& frame = set.frames.back();
        if (!pictureIsCurrent(frame.picture(), frame.scene, set.setupFile)) {
            set.toRender.push_back(set.frames.size() - 1);
        }
    }
    return {};
}

}  // namespace torvex::cli
