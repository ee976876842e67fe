// Writes the files of a MAKE run with the given settings into a folder, as
// the program does, without a screen.  Built natively and for node by the
// browser build, so the two builds' files can be compared.
//
//   scene_files FOLDER SIDES LEVELS LAYERS FRAMES SPHERE CONE OUTER MIDDLE INNER
//               ROTATION OUTPUT NAME
// ROTATION is 0 (none) or 1 to 3 (X, Y, Z), OUTPUT 0 (POV-Ray) or 1 (Vivid),
// the colors are indexes into the color table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generator/animation.h"
#include "spiral/params.h"

namespace {

std::int16_t count(const char* text) {
    return static_cast<std::int16_t>(std::atoi(text));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 14) {
        std::fputs(
            "usage: scene_files FOLDER SIDES LEVELS LAYERS FRAMES SPHERE CONE OUTER MIDDLE "
            "INNER ROTATION OUTPUT NAME\n",
            stderr);
        return 2;
    }
    torvex::SpiralParams p = torvex::defaultSettings();
    p.sides = count(argv[2]);
    p.levels = count(argv[3]);
    p.layers = count(argv[4]);
    p.frames = count(argv[5]);
    p.sphereRadius = std::strtod(argv[6], nullptr);
    p.coneRadius = std::strtod(argv[7], nullptr);
    torvex::setColor(p, torvex::ColorTarget::outer, std::atoi(argv[8]));
    torvex::setColor(p, torvex::ColorTarget::middle, std::atoi(argv[9]));
    torvex::setColor(p, torvex::ColorTarget::inner, std::atoi(argv[10]));
    p.rotation = count(argv[11]);
    p.output = count(argv[12]);
    torvex::setFileName(p, argv[13]);
    std::filesystem::create_directories(argv[1]);
    std::filesystem::current_path(argv[1]);
    torvex::makeSceneFiles(p);
    return 0;
}
