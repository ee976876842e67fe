// What "torvex render NAME [OPTIONS]" was asked to do.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace torvex::cli {

// Antialiasing by level: none, POV-Ray's usual threshold, or a finer
// threshold with adaptive sampling.
enum class Quality { draft, normal, high };

// Frames first to last, both included.
struct FrameRange {
    int first = 0;
    int last = 0;
};

struct RenderOptions {
    std::string name;
    int width = 640;  // the 4:3 of the camera the setup file declares
    int height = 480;
    Quality quality = Quality::normal;
    int jobs = 0;  // 0: one per core (with --hosts: per core of each host)
    int fps = 24;
    bool gif = false;  // neither gif nor mp4 asked: the GIF
    bool mp4 = false;
    std::string dir;
    std::string hosts;
    bool keepGoing = false;
    bool force = false;              // every frame asked rendered again, current or not
    bool fit = false;                // one camera that holds every frame's whole spiral
    std::vector<FrameRange> frames;  // the frames asked; empty: all of them
    int frameTimeout = 0;            // seconds; 0: a frame may take as long as it takes
    bool help = false;
};

// The ranges the options take, for the help text and the messages.
constexpr int smallestSide = 8;
constexpr int largestSide = 8192;
constexpr int mostJobs = 1024;
constexpr int mostFps = 60;
constexpr int longestFrameTimeout = 7 * 24 * 60 * 60;

// The number text says, when it is a whole number from least to most.
std::optional<int> wholeNumber(std::string_view text, int least, int most);

// "draft", "normal" or "high".
std::string_view qualityName(Quality quality);

// The options of render, in the order the help shows them.
std::vector<OptionInfo> renderOptionInfos();

// Reads the arguments after "render".  Returns the empty text, or the one
// line that says what is wrong.
std::string parseRenderOptions(std::span<const std::string_view> args, RenderOptions& options);

}  // namespace torvex::cli
