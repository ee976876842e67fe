/*
 * Handles the files of a single POV-Ray run that renders several frames. writeLoopScene writes the
 * scene that picks a frame's file by its number, and once the run has logged, partLoopLog splits
 * that log into one per frame. Indexes count from 0 here and in the picture names, but from 1 in
 * POV-Ray's log.
 */
#include "cli/render/frame_loop.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "cli/render/whole_files.h"

namespace torvex::cli {

namespace {

// Where POV-Ray's line "Rendering frame 2 of 5" starts; npos when it
// never came.
std::size_t frameStart(const std::string& log, std::size_t index, std::size_t count) {
    const std::string line =
        "Rendering frame " + std::to_string(index + 1) + " of " + std::to_string(count);
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        if (at == 0 || log[at - 1] == '\n') {
            return at;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string FrameLoop::rendered(std::size_t index) const {
    // POV-Ray gives the numbers as many digits as the last one has.
    const std::size_t digits = std::to_string(count - 1).size();
    std::string number = std::to_string(index);
    // With count 12 the last number is 11, so index 3 becomes "03". The min keeps the subtraction
    // from wrapping around for an index with more digits.
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return base + ".partial" + number + ".png";
}

std::vector<std::string> FrameLoop::leftovers() const {
    std::vector<std::string> files = {scene(), log(), base + ".partial.pov-state"};
    for (std::size_t index = 0; index < count; ++index) {
        files.push_back(rendered(index));
    }
    return files;
}

FrameLoop frameLoop(const Frame& first, std::size_t count) {
    return {first.base + ".loop", count};
}

std::string writeLoopScene(const FrameLoop& loop, const std::vector<std::string>& files) {
    // The names hold no double quote or backslash (the names of torvex
    // make), so they go into POV-Ray's strings as they are.
    std::ofstream out(loop.scene());
    out << "// " << loop.scene() << ": " << files.size() << " frames in one run of POV-Ray, "
        << "for torvex render\n"
        << "#version 3.7;\n"
        << "#declare TorvexFrames = array[" << files.size() << "] {";
    for (std::size_t index = 0; index < files.size(); ++index) {
        out << (index == 0 ? "" : ", ") << '"' << files[index] << '"';
    }
    // frame_number is POV-Ray's own variable and indexes the array from 0. The version drops to
    // 2.0 only after the array is declared, so that the included frame is read by the older rules.
    out << "}\n"
        << "#declare TorvexFrame = TorvexFrames[frame_number];\n"
        << "#version 2.0;\n"
        << "#include TorvexFrame\n";
    // Closing flushes what is still buffered, so a full disk shows up before the test.
    out.close();
    if (!out) {
        return "cannot write " + loop.scene() + ": " + std::strerror(errno);
    }
    return {};
}

void partLoopLog(const FrameLoop& loop, const std::vector<std::string>& frameLogs) {
    const std::string log = wholeFile(loop.log());
    std::vector<std::size_t> starts;
    for (std::size_t index = 0; index < frameLogs.size(); ++index) {
        // The first part starts at 0, so what POV-Ray prints before any frame lands in its log.
        starts.push_back(index == 0 ? 0 : frameStart(log, index, loop.count));
    }
    for (std::size_t index = 0; index < frameLogs.size(); ++index) {
        std::size_t end = log.size();
        // A frame whose line never came has no start and is passed over: with starts 0, none and
        // 900, the first log gets bytes 0 to 899 and the second is left empty.
        for (std::size_t later = index + 1; later < starts.size(); ++later) {
            if (starts[later] != std::string::npos) {
                end = starts[later];
                break;
            }
        }
        std::ofstream out(frameLogs[index], std::ios::binary | std::ios::trunc);
        if (starts[index] != std::string::npos) {
            out << std::string_view(log).substr(starts[index], end - starts[index]);
        }
    }
    std::error_code ignored;
    std::filesystem::remove(loop.log(), ignored);
}

}  // namespace torvex::cli
