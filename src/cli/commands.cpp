/*
 * Holds the texts of the commands as constant data: what each is called, takes, writes and
 * returns. The FileInfo constants are gathered into one array per command, and the command table
 * points at those arrays and at functions that build the option lists. Readers walk the table
 * through commandInfos or look up one entry with findCommand. Nothing here runs a command or
 * parses an argument, so a change in behavior elsewhere has to be repeated in these texts by hand.
 */
#include "cli/commands.h"

#include <array>

#include "cli/make_options.h"
#include "cli/render/options.h"
#include "cli/settings_options.h"

namespace torvex::cli {

namespace {

// Gives the menu an options function that can be called like the others, so no entry of the table
// leaves the pointer null.
std::vector<OptionInfo> noOptions() {
    return {};
}

// Describes only: colorsCommand tests for help itself and refuses other arguments, so an option
// added here must also be read there.
std::vector<OptionInfo> helpOnly() {
    return {{"--help", "", ValueKind::none, "", "this help"}};
}

// What MAKE in the menu and torvex make write, and what torvex render
// makes of it; the man page lists each name once.
constexpr FileInfo setupFile = {
    "NAME.inc, NAME.vo",
    "the setup file of a MAKE, which every frame's scene file reads: NAME.inc for POV-Ray, "
    "NAME.vo for Vivid"};
// Numbers start at 000, so a run of 36 frames ends with NAME035. The setup file comes first
// because render leaves out scene files older than it.
constexpr FileInfo sceneFiles = {
    "NAME000.pov, NAME001.pov, ..., NAME000.v, ...",
    "one scene file per frame, numbered from 000, written after the setup file"};
// Menu, make and render all list this one, since they take the same lock on a name and so keep
// each other out.
constexpr FileInfo lockFile = {
    "NAME.lock",
    "the lock on NAME in the folder while a MAKE, torvex make or torvex render runs, saying "
    "which run holds it; it goes when the run ends, and one a killed run left is taken over"};
constexpr FileInfo screenFile = {
    "torvex-screen-NNN.png",
    "the screen as PrintScreen saves it in the current folder, under the lowest number that "
    "nothing there has"};
constexpr FileInfo pictureFiles = {
    "NAME000.png, NAME001.png, ...",
    "the rendered frames; each records in a text chunk \"TORVEX render\" the times of the "
    "files it was rendered from and its size, quality and camera"};
constexpr FileInfo frameLogFiles = {"NAME000.log, NAME001.log, ...",
                                    "the ray tracer's output for each frame"};
constexpr FileInfo viewFiles = {
    "NAME000.view.pov, ...",
    "the frame with the camera of --fit or of a --size that is not 4:3, which the ray tracer "
    "renders; they go when the render ends"};
// Stands in for the setup and scene files when the format is gltf; a single make writes one kind
// or the other, though makeFiles lists both.
constexpr FileInfo glbFile = {
    "NAME.glb", "with --format gltf: the whole animation as one binary glTF 2.0 file"};
constexpr FileInfo loopFiles = {
    "NAME000.loop.pov, ...",
    "a scene through which one ray tracer renders several frames in its animation loop, "
    "where that keeps the cores busy; they go when the render ends"};
constexpr FileInfo gifFile = {"NAME.gif", "the animation, looping forever"};
constexpr FileInfo mp4File = {"NAME.mp4", "the animation in H.264, with --mp4"};
constexpr FileInfo hostsLogFile = {
    "NAME.hosts.log",
    "with --hosts: why a host was left out, and what parallel, ssh and rsync said, each line "
    "of a frame's job marked with the job's number"};

// CommandInfo keeps only a span of such an array, so the arrays must live as long as the table.
// The sizes are written out: a file added without raising the size does not compile, and a size
// too large leaves an entry with empty texts at the end.
constexpr std::array<FileInfo, 4> menuFiles = {setupFile, sceneFiles, lockFile, screenFile};
constexpr std::array<FileInfo, 4> makeFiles = {setupFile, sceneFiles, glbFile, lockFile};
constexpr std::array<FileInfo, 8> renderFiles = {
    pictureFiles, frameLogFiles, viewFiles, loopFiles, gifFile, mp4File, hostsLogFile, lockFile};

// The order is the one commandInfos promises. Designated initializers must follow the order of the
// fields in CommandInfo, and a field left out keeps its default, as the files of colors do. The
// statuses are prose that must match what the commands return: an interrupted make gives 128 + the
// signal, so SIGINT (2) is 130, SIGTERM (15) is 143 and SIGHUP (1) is 129. The 126 in the text of
// colors is typed in too, while colorsCommand counts with colorCount.
const std::array<CommandInfo, 4> commands = {{
    {.name = "",
     .synopsis = "[SETTINGS]",
     .summary = "the menu, starting from SETTINGS",
     .description =
         "Opens the menu in its window, with the settings given instead of the defaults.",
     .takesSettings = true,
     .operand = ValueKind::none,
     .options = noOptions,
     .exitStatus =
         "The menu ends with status 0 by Quit and also when its window is closed, on Ctrl-C, "
         "SIGTERM or SIGHUP, or when its display goes away (a MAKE first finishes the frame it "
         "writes); 1 when a file could not be written or no window could open; 2 for SETTINGS "
         "refused.",
     .files = menuFiles},
    {.name = "make",
     .synopsis = "make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE] [--fps N]",
     .summary =
         "write the scene files without a window, or with --format gltf the animation as NAME.glb",
     .description =
         "Writes what MAKE in the menu writes, without a window: NAME.inc and NAME000.pov, "
         "NAME001.pov, ... (NAME.vo and NAME000.v, ... with --format vivid); with --format gltf, "
         "the whole animation as one binary glTF 2.0 file, NAME.glb, for 3D tools.",
     .takesSettings = true,
     .operand = ValueKind::none,
     .options = makeOptionInfos,
     .optionsHeading = "Options of make",
     .exitStatus =
         "Exit status of make: 0 done, 1 a file or the folder could not be written, the files "
         "would not fit in its free space or another run holds the name, 2 a command line or "
         "settings file refused, 128 + the signal when interrupted (130 Ctrl-C, 143 SIGTERM, "
         "129 SIGHUP: the frame being written is finished first).",
     .files = makeFiles},
    {.name = "render",
     .synopsis = "render NAME [OPTIONS]",
     .summary = "render NAME's scene files and make the looping animation",
     .description =
         "Renders NAME.inc and NAME000.pov, NAME001.pov, ... as torvex make or MAKE wrote them "
         "(or NAME.vo and NAME000.v, ... with a vivid program) into NAME000.png, ..., then "
         "makes the animation from them with ffmpeg.",
     .takesSettings = false,
     .operand = ValueKind::sceneName,
     .options = renderOptionInfos,
     .optionsHeading = "Options of render",
     .optionsNote = "NAME's files are in the current folder or DIR",
     .notes =
         "The animation is the frames of the MAKE that wrote the setup file: scene files older "
         "than it are left out, and it is made once every frame is rendered.  Each picture "
         "records the scene and setup file it was rendered from and its size, quality and "
         "camera; a frame whose picture is of its files as they are now is not rendered again, "
         "so an interrupted render goes on where it stopped, and pictures rendered otherwise "
         "stop the render until --force or the options they were rendered with.  A render "
         "holds NAME.lock in the folder while it runs, as torvex make and MAKE do: a second run "
         "on NAME says which run holds it and ends.  The ray tracer's output for each frame is "
         "in NAME000.log, ... beside the pictures.",
     .exitStatus =
         "Exit status of render: 0 done, 1 a frame, the animation or the folder failed, a "
         "frame is missing or another run holds the name, 2 a command line refused or scene "
         "files or a program missing, 130 or 143 interrupted.",
     .files = renderFiles},
    {.name = "colors",
     .synopsis = "colors",
     .summary = "the color names with their numbers",
     .description = "Lists the 126 color names with their numbers; --outer-color, "
                    "--middle-color and --inner-color take a name, in any case, or its number.",
     .takesSettings = false,
     .operand = ValueKind::none,
     .options = helpOnly,
     .exitStatus = "Exit status of colors: 0, or 2 for an argument refused."},
}};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern before; the
// declaration in commands.h, included above, is what lets other files link to this one.
const std::string_view programSummary =
    "designs spirals of nested polygons and writes scene files for POV-Ray and Vivid";

// The keys are the option names without dashes, so a new setting needs no change here, but a
// change of syntax or of which value wins does.
const std::string_view settingsFileText =
    "A settings file holds one \"key = value\" a line, with the names of SETTINGS without "
    "their leading dashes as keys (such as \"sphere-radius = 4\"); \"#\" starts a comment.  "
    "Options given beside --settings win.";

// A view of the static table, not a copy: it and pointers into it stay valid while the program
// runs.
std::span<const CommandInfo> commandInfos() {
    return commands;
}

// Compares names exactly, case included: "make" passes over the menu's entry and returns the
// second, "Make" returns null. The empty name finds the menu, so a caller with no command word
// gets an entry, not null.
const CommandInfo* findCommand(std::string_view name) {
    for (const CommandInfo& command : commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Covers the words dispatch answers when they come first, before any command is chosen; -h works
// there as well but is not listed.
std::vector<OptionInfo> programOptionInfos() {
    return {{"--help", "", ValueKind::none, "",
             "every command and option; torvex COMMAND --help: that command alone"},
            {"--version", "", ValueKind::none, "", "the version"}};
}

}  // namespace torvex::cli
