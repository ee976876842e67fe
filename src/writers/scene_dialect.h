// The two scene languages as data: every text that makes a POV-Ray or a
// Vivid file, in the order the writer puts them together (dialect_writer.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace torvex {

// One element line: its keyword (an entry of elementKeywords), then the
// brace, open, the first point, between and the second point (a cone's),
// close, and, in a language that colors each element, its level and
// afterLevel.
struct ElementFormat {
    std::size_t keyword;
    std::string_view open;
    std::string_view between;
    std::string_view close;
    std::string_view afterLevel;
};

struct SceneDialect {
    std::string_view setupExtension;
    std::string_view frameExtension;

    // The setup file: its fixed lines up to the sphere radius, up to the
    // cone radius, and after it; then one Kolor line per graded entry.
    std::string_view setupToSphereRadius;
    std::string_view setupToConeRadius;
    std::string_view setupEnd;
    std::string_view kolorStart;  // then the entry's number
    std::string_view kolorOpen;   // then red, green and blue
    std::string_view kolorSeparator;
    std::string_view kolorCloseNamed;   // then the color's name
    std::string_view kolorCloseFirst;   // an unnamed entry between outer and middle
    std::string_view kolorCloseSecond;  // then "// name" where it has one

    // A frame file: "// " and its name, the include of the setup file,
    // then per level its start, elements and end, then its end.
    std::string_view includeStart;
    std::string_view includeEnd;
    std::string_view levelStart;
    std::string_view levelEnd;
    std::string_view frameEnd;

    // Element lines start with the indent and the keyword, then a blank and
    // the brace; the closing side's lines have no blank before it.
    std::string_view elementIndent;
    // A point: x, then height and depth or depth and height.  The depth is
    // zeroDepth for the single layer, else the layer's number between
    // layerDepthStart and layerDepthEnd.
    bool depthBeforeHeight;
    std::string_view afterX;
    std::string_view afterHeight;
    std::string_view zeroDepth;
    std::string_view layerDepthStart;
    std::string_view layerDepthEnd;

    ElementFormat sphere;
    ElementFormat cone;
    // The cone that joins the first layer to the last at a side's start
    // corner, for a regular side and for the closing side.
    ElementFormat joiningCone;
    ElementFormat closingJoiningCone;
    // A language that colors elements by a surface line before each gives
    // the surface lines of spheres and of cones (no points; the level goes
    // after open).
    bool surfaceLines;
    ElementFormat sphereSurface;
    ElementFormat coneSurface;
};

// Keywords the regular sides' formats take through "%s", 7 characters each.
constexpr std::array<std::string_view, 3> elementKeywords = {"surf   ", "sphere ", "cone   "};
constexpr std::size_t surfKeyword = 0;
constexpr std::size_t sphereKeyword = 1;
constexpr std::size_t coneKeyword = 2;

}  // namespace torvex
