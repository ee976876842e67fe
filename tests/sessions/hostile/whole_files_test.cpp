// The checks the random sessions and the window tests rely on: what MAKE
// writes passes them, and a file cut short fails them wherever its end
// tells.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/reference_scene.h"
#include "support/whole_files.h"

namespace torvex::testing {
namespace {

std::vector<std::size_t> lineEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ends.push_back(at + 1);
    }
    return ends;
}

// Spirals whose files differ in every way the checks look at: both formats,
// layers, a name ending in digits, one level (two Kolor lines) and many.
std::vector<std::pair<const char*, SpiralParams>> designs() {
    std::vector<std::pair<const char*, SpiralParams>> list;
    SpiralParams p = defaultParams();
    p.sides = 5;
    p.levels = 4;
    p.layers = 3;
    p.frames = 3;
    p.fileName = "A12";
    list.emplace_back("POV-Ray, layers, a name ending in digits", p);
    p.output = outputVivid;
    list.emplace_back("Vivid, layers", p);
    p.levels = 1;
    p.layers = 1;
    p.fileName = "V";
    list.emplace_back("Vivid, one level", p);
    p.output = outputPov;
    p.levels = 9;
    p.rotation = rotationY;
    list.emplace_back("POV-Ray, nine levels, turning", p);
    return list;
}

bool isFrame(const std::string& name) {
    return name.ends_with(".pov") || name.ends_with(".v");
}

TEST(WholeSceneFiles, WhatMakeWritesIsWhole) {
    for (const auto& [what, params] : designs()) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(allWholeSceneFiles(expectedMakeFiles(params)));
    }
}

// Every cut in the middle of a line, every cut at a line end of a POV-Ray
// frame (which closes what it opens), and the cuts at a line end that a
// setup file or a Vivid frame shows: before the fixed lines are through,
// before the last Kolor line, right after a frame's header.
TEST(WholeSceneFiles, AFileCutShortIsNot) {
    for (const auto& [what, params] : designs()) {
        SCOPED_TRACE(what);
        for (const auto& [name, text] : expectedMakeFiles(params)) {
            SCOPED_TRACE(name);
            const std::vector<std::size_t> ends = lineEnds(text);
            std::vector<std::size_t> cuts;
            for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
                cuts.push_back(ends[i] - 1);  // the last character of a line missing
                cuts.push_back((ends[i] + ends[i + 1]) / 2);
            }
            if (name.ends_with(".pov")) {
                cuts.insert(cuts.end(), ends.begin(), ends.end() - 1);
            } else if (isFrame(name)) {
                cuts.push_back(ends[2]);  // "// name", "#include", the empty line
            } else {
                cuts.insert(cuts.end(), {ends[0], ends[ends.size() / 2], ends[ends.size() - 2]});
            }
            cuts.push_back(0);
            for (const std::size_t cut : cuts) {
                EXPECT_NE(sceneFileProblem(name, text.substr(0, cut)), "") << "cut at " << cut;
            }
        }
    }
}

}  // namespace
}  // namespace torvex::testing
