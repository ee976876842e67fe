// Helpers for whole-program sessions that edit values and open the pickers
// and the information screens: run the program, read back the parameter set
// it ended with, and look at the captured screen by the menu's figures.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "colors/color_table.h"
#include "menu/menu_state.h"
#include "menu/program.h"
#include "spiral/params.h"
#include "support/program_session.h"

namespace torvex::editing {

using namespace torvex::testing;

// ---------------------------------------------------------------------------
// The parameter set the program ended with.  When the program ends through
// Quit or the request to end, the child prints one line "params k=v ..."
// after everything else; the test reads it back.

inline std::string shortest(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

inline std::string rgbfText(const Rgbf& rgbf) {
    std::string text;
    for (const float f : rgbf) {
        char part[32];
        const auto end = std::to_chars(part, part + sizeof part, f).ptr;
        text += (text.empty() ? "" : ",") + std::string(part, end);
    }
    return text;
}

inline void printParams() {
    const SpiralParams& p = spiralParams;
    std::printf(
        "params sides=%d levels=%d layers=%d frames=%d sphereRadius=%s coneRadius=%s "
        "outerColor=%d middleColor=%d innerColor=%d outerRgbf=%s middleRgbf=%s innerRgbf=%s "
        "rotation=%d output=%d fileName=%s\n",
        p.sides, p.levels, p.layers, p.frames, shortest(p.sphereRadius).c_str(),
        shortest(p.coneRadius).c_str(), p.outerColor, p.middleColor, p.innerColor,
        rgbfText(p.outerRgbf).c_str(), rgbfText(p.middleRgbf).c_str(),
        rgbfText(p.innerRgbf).c_str(), p.rotation, p.output, p.fileName.c_str());
}

// The program's main with the parameter report hooked to its exit.
inline Result runProgram(Session& session) {
    return session.run([] {
        std::atexit(printParams);
        return programMain();
    });
}

using Params = std::map<std::string, std::string>;

// The parameter set as the program reported it; empty when it did not end
// normally.
inline Params paramsOf(const Result& result) {
    Params params;
    const std::size_t at = result.output.rfind("params ");
    if (at == std::string::npos) {
        return params;
    }
    std::istringstream line(result.output.substr(at + 7));
    std::string pair;
    while (line >> pair) {
        const std::size_t eq = pair.find('=');
        params[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return params;
}

// The four floats of a table row, as the report writes them.
inline std::string rgbfOfRow(int index) {
    fillColorTable();
    return rgbfText(ColorTable[index].rgbf);
}

// ---------------------------------------------------------------------------
// Texts of the editing screens.

// A text check here covers the text's cells and the columns after them (an
// empty cell unless told otherwise), so a longer text drawn before would
// show.
inline ::testing::AssertionResult showsText(const Capture& screen, int x, int y, int color,
                                            std::string_view text, int background,
                                            int columnsAfter = 8) {
    return torvex::testing::showsText(screen, x, y, color, text, background,
                                      Margins{0, columnsAfter});
}

// The value an item's field shows, in blue on light gray.
inline ::testing::AssertionResult showsValue(const Capture& screen, int item,
                                             std::string_view text) {
    return showsText(screen, valueTextX, textLine(item), platform::blue, text, platform::lightGray);
}

}  // namespace torvex::editing
