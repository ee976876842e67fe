#include "cli/commands.h"

#include <array>

#include "cli/make_options.h"
#include "cli/render/options.h"
#include "cli/settings_options.h"

namespace torvex::cli {

namespace {

std::vector<OptionInfo> noOptions() {
    return {};
}

std::vector<OptionInfo> helpOnly() {
    return {{"--help", "", ValueKind::none, "", "this help"}};
}

const std::array<CommandInfo, 4> commands = {{
    {"", "[SETTINGS]", "the menu, starting from SETTINGS",
     "Opens the menu in its window, with the settings given instead of the defaults.", true,
     noOptions, "", "",
     "The menu ends with status 0 by Quit and also when its window is closed, on Ctrl-C, "
     "SIGTERM or SIGHUP, or when its display goes away (a MAKE first finishes the frame it "
     "writes); 1 when a file could not be written or no window could open; 2 for SETTINGS "
     "refused."},
    {"make", "make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE] [--fps N]",
     "write the scene files without a window, or with --format gltf the animation as NAME.glb",
     "Writes what MAKE in the menu writes, without a window: NAME.inc and NAME000.pov, "
     "NAME001.pov, ... (NAME.vo and NAME000.v, ... with --format vivid); with --format gltf, "
     "the whole animation as one binary glTF 2.0 file, NAME.glb, for 3D tools.",
     true, makeOptionInfos, "Options of make", "",
     "Exit status of make: 0 done, 1 a file or the folder could not be written, the files "
     "would not fit in its free space or another run holds the name, 2 a command line or "
     "settings file refused, 128 + the signal when interrupted (130 Ctrl-C, 143 SIGTERM, 129 "
     "SIGHUP: the frame being written is finished first)."},
    {"render", "render NAME [OPTIONS]", "render NAME's scene files and make the looping animation",
     "Renders NAME.inc and NAME000.pov, NAME001.pov, ... as torvex make or MAKE wrote them "
     "(or NAME.vo and NAME000.v, ... with a vivid program) into NAME000.png, ..., then makes "
     "the animation from them with ffmpeg.",
     false, renderOptionInfos, "Options of render (NAME's files are in the current folder or DIR)",
     "The animation is the frames of the MAKE that wrote the setup file: scene files older "
     "than it are left out, and it is made once every frame is rendered.  Each picture records the "
     "scene and setup file it was rendered "
     "from and its size, quality and camera; a frame whose picture is of its files as they "
     "are now is not rendered again, so an interrupted render goes on where it stopped, and "
     "pictures rendered otherwise stop the render until --force or the options they were "
     "rendered with.  A render holds NAME.lock in the folder while it runs, as torvex make "
     "and MAKE do: a second run on NAME says which run holds it and ends.  The ray tracer's "
     "output for each frame is in NAME000.log, ... beside the pictures.",
     "Exit status of render: 0 done, 1 a frame, the animation or the folder failed, a frame "
     "is missing or another run holds the name, 2 a command line refused or scene files or a "
     "program missing, 130 or 143 interrupted."},
    {"colors", "colors", "the color names with their numbers",
     "Lists the 126 color names with their numbers; --outer-color, --middle-color and "
     "--inner-color take a name, in any case, or its number.",
     false, helpOnly, "", "", "Exit status of colors: 0, or 2 for an argument refused."},
}};

}  // namespace

const std::string_view settingsFileText =
    "A settings file holds one \"key = value\" a line, with the names of SETTINGS without "
    "their leading dashes as keys (such as \"sphere-radius = 4\"); \"#\" starts a comment.  "
    "Options given beside --settings win.";

std::span<const CommandInfo> commandInfos() {
    return commands;
}

const CommandInfo* findCommand(std::string_view name) {
    for (const CommandInfo& command : commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::vector<OptionInfo> programOptionInfos() {
    return {{"--help", "", ValueKind::none, "",
             "every command and option; torvex COMMAND --help: that command alone"},
            {"--version", "", ValueKind::none, "", "the version"}};
}

}  // namespace torvex::cli
