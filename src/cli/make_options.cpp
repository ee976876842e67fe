/*
 * Reads the arguments of make into a MakeOptions. parseMakeOptions offers each word first to the
 * shared settings options, then to the table here, whose setters store the values; makeOptionInfos
 * gives the help the same table.
 */
#include "cli/make_options.h"

#include <array>

#include "cli/make_gltf.h"

namespace torvex::cli {

namespace {

using MakeOption = Option<MakeOptions>;

bool setHelp(MakeOptions& options, std::string_view) {
    options.help = true;
    return true;
}

// The range and default of --fps are texts: keep them in step with gltfFps and MakeOptions::fps.
constexpr std::array<MakeOption, 6> makeOptionTable = {{
    {"--dir", "DIR", ValueKind::folder, "",
     "write into DIR (made if missing) instead of the current folder", "", "",
     [](MakeOptions& o, std::string_view v) {
         o.dir = v;
         return true;
     }},
    {"--quiet", "", ValueKind::none, "", "no progress line and no summary", "", "",
     [](MakeOptions& o, std::string_view) {
         o.quiet = true;
         return true;
     }},
    {"--save-settings", "FILE", ValueKind::file, "",
     "also write the settings into FILE, to use with --settings", "", "",
     [](MakeOptions& o, std::string_view v) {
         o.saveSettings = v;
         return true;
     }},
    {"--fps", "N", ValueKind::number, "", "frames a second of the glTF animation (--format gltf)",
     "a whole number from 1 to 240", "24",
     [](MakeOptions& o, std::string_view v) {
         const std::optional<int> fps = gltfFps(v);
         // Kept even when 24 is given, so makeCommand can tell --fps 24 from no --fps and refuse
         // it for other formats.
         o.fpsText = v;
         o.fps = fps.value_or(o.fps);
         return fps.has_value();
     }},
    {"--help", "", ValueKind::none, "", "this help", "", "", setHelp},
    {"-h", "", ValueKind::none, "", "this help", "", "", setHelp},
}};

}  // namespace

std::vector<OptionInfo> makeOptionInfos() {
    return infosOf(std::span<const MakeOption>(makeOptionTable));
}

std::string parseMakeOptions(std::span<const std::string_view> list, MakeOptions& options) {
    Arguments args(list);
    while (!args.empty()) {
        const std::string_view option = args.take();
        std::string error;
        const bool taken =
            takeSettingsOption(option, args, options.settings, error) ||
            takeOption(std::span<const MakeOption>(makeOptionTable), option, args, options, error);
        // An option that is known but has a bad value counts as taken and leaves its message in
        // error.
        if (!taken) {
            return unknownOption(option, "make");
        }
        // Help ends the reading: "--help --bogus" succeeds, "--bogus --help" is refused.
        if (!error.empty() || options.help) {
            return error;
        }
    }
    return {};
}

}  // namespace torvex::cli
