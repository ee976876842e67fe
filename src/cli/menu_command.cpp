/*
 * Turns the menu command's arguments into settings and runs the menu program on them. Options are
 * first gathered and then resolved together, and the display is asked for only once they are
 * accepted, so a wrong option is reported even where no window can be opened. The front end is set
 * before programMain() starts.
 */
#include "cli/menu_command.h"

#include <cstdio>

#include "base/report_text.h"
#include "cli/settings_options.h"
#include "menu/program.h"

namespace torvex::cli {

std::string menuSettings(std::span<const std::string_view> list, SpiralParams& settings) {
    Arguments args(list);
    SettingsOptions options;
    while (!args.empty()) {
        const std::string_view option = args.take();
        std::string error;
        if (!takeSettingsOption(option, args, options, error)) {
            return std::string(option) + ": unknown option (see \"torvex --help\")";
        }
        // An option that is known but has a bad value counts as taken too, so the text has to be
        // looked at apart from the return value.
        if (!error.empty()) {
            return error;
        }
    }
    std::string error = resolveSettings(options, settings);
    if (error.empty() && settings.output == outputGltf) {
        error =
            "format gltf: the menu writes pov or vivid scene files; \"torvex make --format "
            "gltf\" writes the glTF file";
    }
    return error;
}

int menuCommand(std::span<const std::string_view> args, platform::FrontEnd& window) {
    SpiralParams settings;
    if (const std::string error = menuSettings(args, settings); !error.empty()) {
        return refuse(error);
    }
    if (const std::string missing = window.displayMissing(); !missing.empty()) {
        std::fprintf(stderr,
                     "torvex: cannot open the window: %s; \"torvex make\" writes the scene files "
                     "without one\n",
                     shownText(missing).c_str());
        return 1;
    }
    platform::setFrontEnd(&window);
    return programMain(settings);
}

}  // namespace torvex::cli
