#include "cli/render/steps.h"

#include <array>

namespace torvex::cli {

namespace {

// Antialiasing threshold by quality: POV-Ray's usual 0.3 for normal, none
// for draft, and for high a finer threshold with adaptive sampling.
std::vector<std::string> antialiasing(Quality quality) {
    switch (quality) {
        case Quality::draft:
            return {"-A"};
        case Quality::high:
            return {"+A0.1", "+AM2", "+R3"};
        case Quality::normal:
            break;
    }
    return {"+A0.3"};
}

// POV-Ray takes a file name with blanks only in double quotes, and a name
// holds no double quote.
std::string quotedFileOption(std::string_view option, const std::string& file) {
    return std::string(option) + "\"" + file + "\"";
}

// The scene files are in the version 2 language, which POV-Ray 3.7 reads
// only when told; the given render threads (one where frames run side by
// side), and the size and quality asked.
Command povrayCommand(const std::string& input, const std::string& output, std::string_view threads,
                      const RenderOptions& options) {
    Command command = {"povray",
                       "+MV2.0",
                       "-D",
                       "+WT" + std::string(threads),
                       "+W" + std::to_string(options.width),
                       "+H" + std::to_string(options.height)};
    for (std::string& argument : antialiasing(options.quality)) {
        command.push_back(std::move(argument));
    }
    command.push_back("+FN");
    command.push_back(quotedFileOption("+I", input));
    command.push_back(quotedFileOption("+O", output));
    return command;
}

// Vivid takes the scene file and writes its own image format (the Alias
// PIX layout), which ffmpeg turns into the PNG.  The picture's size is the
// one the setup file's studio gives.
std::vector<Command> vividCommands(const Frame& frame) {
    return {{"vivid", frame.scene},
            {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "alias_pix", "-i",
             "./" + frame.base + ".img", "./" + frame.partialPicture()}};
}

}  // namespace

std::vector<NeededProgram> renderPrograms(OutputFormat format) {
    if (format == outputVivid) {
        return {{"vivid", ""}, {"ffmpeg", "ffmpeg"}};
    }
    return {{"povray", "povray"}};
}

bool takesSizeAndQuality(OutputFormat format) {
    return format == outputPov;
}

std::vector<Command> renderSteps(const FrameSet& set, const Frame& frame,
                                 const RenderOptions& options, std::string_view threads) {
    if (set.format == outputVivid) {
        return vividCommands(frame);
    }
    return {povrayCommand(set.throughViews ? frame.view() : frame.scene, frame.partialPicture(),
                          threads, options)};
}

Command loopCommand(const FrameLoop& loop, const RenderOptions& options, int threads) {
    Command command = povrayCommand(loop.scene(), loop.output(), std::to_string(threads), options);
    command.push_back("+KFI0");
    command.push_back("+KFF" + std::to_string(loop.count - 1));
    return command;
}

std::vector<std::string> leftovers(OutputFormat format, const Frame& frame) {
    if (format == outputVivid) {
        return {frame.base + ".img"};
    }
    // POV-Ray keeps the state of a cancelled render to continue it from.
    return {frame.base + ".partial.pov-state"};
}

}  // namespace torvex::cli
