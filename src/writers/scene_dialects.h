// The two scene languages TORVEX writes: POV-Ray's version 2 language and
// Vivid's.  Every text of their files is here; the golden files of the
// writer tests hold them to the byte.
#pragma once

#include "writers/scene_dialect.h"

namespace torvex {

// Every cone of a POV-Ray frame, the joining cones too.
inline constexpr ElementFormat povCone = {coneKeyword, " < ", " >, RAD2, < ",
                                          " >, RAD2 pigment { color Kolor",
                                          " } finish { Finish2 } }\n"};

// NAME.inc and NAME000.pov, NAME001.pov and so on.
inline constexpr SceneDialect povDialect = {
    .setupExtension = ".inc",
    .frameExtension = ".pov",
    .setupToSphereRadius =
        "camera {\n"
        "   location  <0, 0, -550>\n"
        "   direction <0, 0, 2>\n"
        "   up         y\n"
        "   sky        y\n"
        "   right     <4/3, 0, 0>\n"
        "   look_at   <0, 0, 0>\n"
        "}\n"
        "\n"
        "object { light_source { < 280,  425,  -220> color red 1.0 green 1.0 blue 1.0 } }\n"
        "object { light_source { <-130,  210, -2850> color red 1.0 green 1.0 blue 1.0 } }\n"
        "object { light_source { < 330, 3810, -1850> color red 0.4 green 0.6 blue 0.6 } }\n"
        "\n"
        "// finish of spheres\n"
        "#declare Finish1 =\n"
        "   finish {\n"
        "      ambient    0.5\n"
        "      diffuse    0.8\n"
        "      specular   1.0\n"
        "      phong      1.0\n"
        "      phong_size 90\n"
        "      roughness  0.01\n"
        "      reflection 0.96\n"
        "      brilliance 12.5\n"
        "      metallic\n"
        "   }\n"
        "\n"
        "// finish of cones\n"
        "#declare Finish2 =\n"
        "   finish {\n"
        "      ambient    0.3\n"
        "      diffuse    0.7\n"
        "      specular   0.8\n"
        "      roughness  0.001\n"
        "      brilliance 7.5\n"
        "   }\n"
        "\n"
        "// radius of spheres\n"
        "#declare RAD1 = ",
    .setupToConeRadius = "\n// radius of cones\n#declare RAD2 = ",
    .setupEnd = "\n\n// depth of layers\n#declare DPT = 50.0\n\n",
    .kolorStart = "#declare Kolor",
    .kolorOpen = " = color rgb < ",
    .kolorSeparator = ", ",
    .kolorCloseNamed = " > // ",
    .kolorCloseFirst = " >",
    .kolorCloseSecond = " > ",
    .includeStart = "\n#include \"",
    .includeEnd = "\"\n\nobject {\n   union {\n",
    .levelStart = "      union {\n",
    .levelEnd = "      }\n",
    .frameEnd = "   }\n}\n",
    .elementIndent = "         ",
    .depthBeforeHeight = false,
    .afterX = ", ",
    .afterHeight = ", ",
    .zeroDepth = "0.0",
    .layerDepthStart = "DPT * ",
    .layerDepthEnd = "",
    .sphere = {sphereKeyword, " < ", "", " >, RAD1 pigment { color Kolor",
               " } finish { Finish1 } }\n"},
    .cone = povCone,
    .joiningCone = povCone,
    .closingJoiningCone = povCone,
    .surfaceLines = false,
    .sphereSurface = {},
    .coneSurface = {},
};

// NAME.vo and NAME000.v, NAME001.v and so on.  Vivid has no grouping by
// level and nothing closing a frame; a surface line before each element
// gives its color and finish.
inline constexpr SceneDialect vividDialect = {
    .setupExtension = ".vo",
    .frameExtension = ".v",
    .setupToSphereRadius =
        "studio {\n"
        "   from      0 -550 0\n"
        "   at        0 0 0\n"
        "   up        0 0 1\n"
        "   angle     52.5\n"
        "   res       320 200\n"
        "   aspect    4/3\n"
        "   antialias quick\n"
        "   bkg       0 0 0\n"
        "   amb       0.05 0.05 0.05\n"
        "}\n"
        "\n"
        "light { type point falloff 0.25 position  280   220  425 color 1 1 1 }\n"
        "light { type point falloff 0.25 position -130 -2850  210 color 1 1 1 }\n"
        "light { type point falloff 0.25 position  330 -1850 3810 color 1 1 1 }\n"
        "\n"
        "// finish of spheres\n"
        "#define Finish1         \\ \n"
        "   shine 90 1 1 1       \\ \n"
        "   spec  0.96 0.96 0.96 \\ \n"
        "   brilliance 12.5\n"
        "\n"
        "// finish of cones\n"
        "#define Finish2         \\ \n"
        "   shine 80 1 1 1       \\ \n"
        "   brilliance 7.5\n"
        "\n"
        "// radius of spheres\n"
        "#define RAD1 ",
    .setupToConeRadius = "\n// radius of cones\n#define RAD2 ",
    .setupEnd = "\n\n// depth of layers\n#define DPT 50.0\n\n",
    .kolorStart = "#define Kolor",
    .kolorOpen = " (",
    .kolorSeparator = " ",
    .kolorCloseNamed = ") // ",
    .kolorCloseFirst = ") ",
    .kolorCloseSecond = ") ",
    .includeStart = "\n#include ",
    .includeEnd = "\n\n",
    .levelStart = "",
    .levelEnd = "",
    .frameEnd = "",
    .elementIndent = "",
    .depthBeforeHeight = true,
    .afterX = "",
    .afterHeight = "",
    .zeroDepth = " 0.0 ",
    .layerDepthStart = " (DPT * ",
    .layerDepthEnd = ") ",
    .sphere = {sphereKeyword, " center ", "", " radius RAD1 }\n", ""},
    .cone = {coneKeyword, " base ", " apex ", " radius RAD2 }\n", ""},
    // The regular sides' joining cone has no blank before its brace.
    .joiningCone = {coneKeyword, " base ", " apex ", " radius RAD2}\n", ""},
    .closingJoiningCone = {coneKeyword, " base ", " apex ", " radius RAD2 }\n", ""},
    .surfaceLines = true,
    .sphereSurface = {surfKeyword, " diff Kolor", "", "", " Finish1 }\n"},
    .coneSurface = {surfKeyword, " diff Kolor", "", "", " Finish2 }\n"},
};

}  // namespace torvex
