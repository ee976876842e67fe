/*
 * Writes a spiral's setup and frame files directly through the scene writer chosen by p.output,
 * and reads them back as a map of expected contents. writeFrameFiles carries the twist and axis
 * angles from frame to frame, and writeFrame rebuilds the polygon for each one and steps it
 * through the levels. All output goes through the shared outputFile, so each file is closed before
 * the next is opened.
 */
#include "support/reference_scene.h"

#include <algorithm>
#include <vector>

#include "colors/color_table.h"
#include "generator/kolor_entries.h"
#include "menu/menu_state.h"
#include "spiral/geometry.h"
#include "support/work_folder.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::testing {

namespace {

void writeFrame(const SceneWriter& writer, const SpiralParams& p, int frame, double twist,
                double axisAngle) {
    std::vector<Vector4> corners(static_cast<std::size_t>(p.sides));
    fillOutermostPolygon(corners);
    const LevelStep step = levelStepFor(cornerAngleFor(p.sides), twist);
    const std::int16_t axis = axisFor(p.rotation, p.output);
    const auto scene = [&](const Vector4& corner) {
        // The turn is applied to a copy, because advanceLevel must go on from the unturned
        // corners.
        Vector4 copy = corner;
        copy.z = 0.0;
        if (axis != noAxis) {
            turnAboutAxis(copy, axis, axisAngle);
        }
        return sceneOf(copy);
    };
    writer.writeFrameHeader(outputFile, p.fileName, frame);
    for (int level = 0; level < p.levels; ++level) {
        writer.writeLevelStart(outputFile);
        for (std::size_t s = 0; s < corners.size(); ++s) {
            // Wraps to corner 0 after the last one: with 3 sides, s = 2 gives next = 0, which also
            // tells the writer that this side closes the level.
            const std::size_t next = (s + 1) % corners.size();
            writer.writeSideElements(outputFile, scene(corners[s]), scene(corners[next]), level,
                                     p.layers, next == 0);
        }
        writer.writeLevelEnd(outputFile);
        advanceLevel(corners, step);
    }
    writer.writeFrameEnd(outputFile);
}

}  // namespace

void useDefaultParams() {
    spiralParams = defaultParams();
}

SpiralParams defaultParams() {
    fillColorTable();
    SpiralParams p;
    setColor(p, ColorTarget::outer, 81);
    setColor(p, ColorTarget::inner, 33);
    setColor(p, ColorTarget::middle, 107);
    p.fileName = "TRVX";
    return p;
}

SpiralParams paramsWith(const SpiralShape& shape) {
    SpiralParams p = defaultParams();
    p.sides = shape.sides;
    p.levels = shape.levels;
    p.layers = shape.layers;
    p.frames = shape.frames;
    p.rotation = shape.rotation;
    p.output = shape.output;
    p.sphereRadius = shape.sphereRadius;
    p.coneRadius = shape.coneRadius;
    return p;
}

void writeSetupFile(const SpiralParams& p) {
    const SceneWriter& writer = sceneWriterFor(p.output);
    TextBuffer name{};
    openOutput(outputFile, writer.setupFileName(name, p.fileName));
    writer.writeSetupHeader(outputFile, p.sphereRadius, p.coneRadius);
    writeKolorEntries(outputFile, writer, p);
    closeOutput(outputFile);
}

void writeFrameFiles(const SpiralParams& p, int count) {
    const SceneWriter& writer = sceneWriterFor(p.output);
    // Spreads one corner angle over all frames, in radians: 3 sides and 10 frames give 120 / 10 =
    // 12 degrees, about 0.209. The axis step below stays in degrees, here 36.
    const double twistStep = ((360.0 / p.sides) / p.frames) * (pi / 180.0);
    const double axisStep = 360.0 / p.frames;
    TextBuffer name{};
    double twist = 0.0;
    double axisAngle = 0.0;
    // A smaller count only stops earlier. The steps still come from p.frames, so the files match
    // the first ones of a full set.
    for (int frame = 0; frame < std::min<int>(count, p.frames); ++frame) {
        openOutput(outputFile, writer.frameFileName(name, p.fileName, frame));
        writeFrame(writer, p, frame, twist, axisAngle);
        closeOutput(outputFile);
        // Summed rather than multiplied by the frame number, which could round differently in the
        // last digits.
        twist += twistStep;
        axisAngle += axisStep;
    }
}

void writeSceneFiles(const SpiralParams& p) {
    writeSetupFile(p);
    writeFrameFiles(p);
}

std::map<std::string, std::string> expectedMakeFiles(const SpiralParams& params, int frames) {
    fillColorTable();
    // Has to exist before the first write and outlive the reading back, since the files are opened
    // by name in the current folder.
    const WorkFolder folder("reference");
    writeSetupFile(params);
    writeFrameFiles(params, frames);
    return folder.fileContents();
}

}  // namespace torvex::testing
