// A user's way through the menu to a run, and what the tests look at
// afterwards: the frame files, the preview and its counter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/frame_names.h"
#include "support/program_session.h"
#include "support/work_folder.h"

namespace torvex::testing {

// Page flips before the generator's first check: the Run command shows
// both prepared pages once each.
constexpr int runCommandFlips = 2;
// Flips of a run before frame k is begun: clearing the preview once, then
// one per frame.
constexpr int flipsBeforeFrame(int frame) {
    return runCommandFlips + 1 + frame;
}

// The program left exactly these files, each with these contents.
inline void expectFilesAsWritten(const Result& result,
                                 const std::map<std::string, std::string>& expected) {
    std::vector<std::string> names;
    for (const auto& [name, text] : expected) {
        names.push_back(name);
        EXPECT_EQ(result.readFile(name), text) << name;
    }
    EXPECT_EQ(result.files(), names);
}

// A run's result and what the program said on standard error.
struct ReportedResult {
    Result result;
    std::string err;
};

// Runs the program to its end after prepare (in its working folder), with
// its standard error kept.
inline ReportedResult runReporting(Session& session, const std::function<void()>& prepare = {}) {
    const WorkFolder kept("stderr");
    const std::string file = (kept.path() / "err.txt").string();
    ReportedResult reported{session.run([&] {
                                if (std::freopen(file.c_str(), "w", stderr) == nullptr) {
                                    std::_Exit(125);
                                }
                                if (prepare) {
                                    prepare();
                                }
                                return torvex::programMain();
                            }),
                            {}};
    reported.err = readWholeFile(file);
    return reported;
}

// Looks at the preview interior, (284, 37) to (621, 285), in its own
// coordinates.
struct PreviewView {
    const Capture& screen;
    static constexpr int left = 284;
    static constexpr int top = 37;
    static constexpr int width = 338;
    static constexpr int height = 249;
    int at(int x, int y) const { return screen.at(left + x, top + y); }
};

// The frame counter of the preview, "Count: n" in white at (5, 10) of the
// preview area.
inline ::testing::AssertionResult showsCounter(const Capture& screen, int count) {
    return showsText(screen, PreviewView::left + 5, PreviewView::top + 10, platform::white,
                     "Count: " + std::to_string(count), platform::black);
}

// Where Run is picked from: the ball's start column on the Run item's text
// line.
constexpr int runTextY = textLine(itemRun);
constexpr int ballStartX = ballStart.x;

}  // namespace torvex::testing
