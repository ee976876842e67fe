// The size of a glTF file known before it is made: never below the file
// written, and close enough above it (within 15%) for a caller to go by.
#include <gtest/gtest.h>

#include <filesystem>

#include "gltf/glb_animation.h"
#include "spiral/params.h"
#include "support/work_dir_test.h"
#include "writers/output_file.h"

namespace torvex::testing {
namespace {

using GlbBound = WorkDirTest;

struct Design {
    int sides;
    int levels;
    int layers;
    int frames;
    double sphereRadius;
    double coneRadius;
    int rotation;
};

TEST_F(GlbBound, HoldsTheFileWrittenWithinAFewPercent) {
    // Text-heavy designs (many corners, one frame), sample-heavy ones
    // (many frames), no spheres, no cones, several layers, a long name.
    const Design designs[] = {
        {3, 3, 1, 10, 1, 1, 0},  {7, 14, 3, 36, 4, 2, 2},        {999, 40, 1, 1, 1, 1, 3},
        {40, 30, 4, 2, 1, 1, 1}, {12, 20, 1, 360, 1, 1, 3},      {5, 5, 5, 5, 0, 1, 1},
        {5, 5, 5, 5, 1, 0, 2},   {100, 100, 1, 3, 0.5, 0.25, 0}, {3, 1, 1, 999, 1, 1, 1},
    };
    for (const Design& d : designs) {
        SpiralParams settings = defaultSettings();
        settings.sides = static_cast<std::int16_t>(d.sides);
        settings.levels = static_cast<std::int16_t>(d.levels);
        settings.layers = static_cast<std::int16_t>(d.layers);
        settings.frames = static_cast<std::int16_t>(d.frames);
        settings.sphereRadius = d.sphereRadius;
        settings.coneRadius = d.coneRadius;
        settings.rotation = static_cast<std::int16_t>(d.rotation);
        const std::string name = gltf::glbFileName(settings.fileName);
        ASSERT_EQ(gltf::writeGlbAnimation(outputFile, name, settings, gltf::defaultFps,
                                          [](int) { return true; }),
                  gltf::GlbOutcome::written);
        const auto written = std::filesystem::file_size(dir_ / name);
        const std::uint64_t bound = gltf::glbBytesAtMost(settings);
        SCOPED_TRACE(::testing::Message() << d.sides << " sides, " << d.levels << " levels, "
                                          << d.layers << " layers, " << d.frames << " frames");
        EXPECT_GE(bound, written);
        EXPECT_LE(bound, written + written * 3 / 20) << written << " bytes written";
    }
}

}  // namespace
}  // namespace torvex::testing
