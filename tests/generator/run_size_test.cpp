// The sizes a MAKE run's files are known to have before the run: the setup
// file's exactly, each frame's never below the file written and at most
// 15% above it (a turn that flattens the spiral prints its numbers shorter
// than their widest).
#include "generator/run_size.h"

#include <gtest/gtest.h>

#include <string>

#include "colors/color_table.h"
#include "spiral/params.h"
#include "support/reference_scene.h"
#include "writers/scene_writer.h"

namespace torvex::testing {
namespace {

TEST(RunSize, BoundsEveryFileFromAboveAndClosely) {
    const SpiralShape shapes[] = {
        {},  // the defaults
        {.output = outputVivid},
        {7, 14, 3, 36, rotationY},  // layers, a turn
        {40, 30, 4, 2, rotationZ},
        {4, 9, 2, 4, rotationX, outputVivid},    // quarter turns flatten sides
        {3, 60, 1, 5},                           // levels shrunk far below one unit
        {5, 120, 2, 6, rotationX, outputVivid},  // level numbers of three digits
        {6, 1100, 1, 2, rotationNone},           // and of four
        {3, 1, 1, 1001},                         // frame numbers of four digits
        {9, 5, 12, 3, rotationY, outputVivid},   // layer numbers of two digits
    };
    for (const SpiralShape& shape : shapes) {
        const SpiralParams params = paramsWith(shape);
        SCOPED_TRACE(std::to_string(params.sides) + " sides, " + std::to_string(params.levels) +
                     " levels, " + std::to_string(params.layers) + " layers, " +
                     std::to_string(params.frames) + " frames, output " +
                     std::to_string(params.output));
        const auto files = expectedMakeFiles(params);
        fillColorTable();
        spiralParams = params;
        const RunFileSizes sizes = runFileSizes();
        const SceneWriter& writer = sceneWriterFor(params.output);
        TextBuffer name{};
        EXPECT_EQ(sizes.setup,
                  files.at(std::string(writer.setupFileName(name, params.fileName))).size());
        ASSERT_EQ(sizes.frames.size(), static_cast<std::size_t>(params.frames));
        for (int frame = 0; frame < params.frames; ++frame) {
            const std::string file(writer.frameFileName(name, params.fileName, frame));
            const std::uint64_t written = files.at(file).size();
            EXPECT_GE(sizes.frames[static_cast<std::size_t>(frame)], written) << file;
            EXPECT_LE(sizes.frames[static_cast<std::size_t>(frame)], written + written * 3 / 20)
                << file;
        }
    }
    useDefaultParams();
}

}  // namespace
}  // namespace torvex::testing
