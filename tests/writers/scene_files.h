// Writes the files of a MAKE run in the order the animation driver writes
// them, without the preview and the stop checks: the setup file, then the
// frame files 0 to frames − 1.
#pragma once

#include <vector>

#include "generator/color_grading.h"
#include "generator/geometry.h"
#include "menu/params.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::testing {

// Writes a whole run from the global spiralParams through the shared outputFile, one file open at
// a time: the setup file once, then a file per frame. Each frame starts from the outermost polygon
// and steps inward level by level, while two angles grow from frame to frame. spiralParams must be
// filled in before the call.
inline void writeSetupFile() {
    const SceneWriter& writer = sceneWriterFor(spiralParams.output);
    TextBuffer name{};
    openOutput(outputFile, writer.setupFileName(name));
    writer.writeSetupHeader(outputFile);
    writeKolorEntries(outputFile, writer);
    closeOutput(outputFile);
}

inline void writeFrameFiles() {
    const SpiralParams& p = spiralParams;
    const SceneWriter& writer = sceneWriterFor(p.output);
    const int sides = p.sides;
    const int frames = p.frames;
    // Over all frames the twist covers one corner step, after which a regular polygon coincides
    // with itself. With 4 sides and 10 frames it is 90 / 10 = 9 degrees a frame, kept in radians,
    // while axisStep stays in degrees at 36.
    const double twistStep = ((360.0 / sides) / frames) * (pi / 180.0);
    const double axisStep = 360.0 / frames;
    const double cornerAngle = cornerAngleFor(sides);
    const std::int16_t axis = axisFor(p.rotation, p.output);
    std::vector<Vector4> vertices(static_cast<std::size_t>(sides));
    TextBuffer name{};
    double twist = 0.0;
    double axisAngle = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        const LevelStep step = levelStepFor(cornerAngle, twist);
        const AxisTurn turn = axisTurnFor(axis, axisAngle);
        // advanceLevel changes the vertices in place, so each frame has to start afresh.
        fillOutermostPolygon(vertices);
        openOutput(outputFile, writer.frameFileName(name, frame));
        writer.writeFrameHeader(outputFile, frame);
        for (int level = 0; level < p.levels; ++level) {
            writer.writeLevelStart(outputFile);
            for (int s = 0; s < sides; ++s) {
                const Vector4& start = vertices[static_cast<std::size_t>(s)];
                // The last side closes the polygon: with 4 sides, s = 3 runs from vertex 3 to
                // vertex 0.
                const Vector4& end = vertices[static_cast<std::size_t>((s + 1) % sides)];
                writer.writeSideElements(outputFile, turnedScenePoint(start, turn),
                                         turnedScenePoint(end, turn), level, p.layers,
                                         s == sides - 1);
            }
            writer.writeLevelEnd(outputFile);
            // Advancing after the sides are written makes level 0 the outermost polygon.
            advanceLevel(vertices, step);
        }
        // Growing the angles after use leaves frame 0 unturned and the last of 10 frames at 324
        // degrees, one step short of repeating it.
        axisAngle += axisStep;
        twist += twistStep;
        writer.writeFrameEnd(outputFile);
        closeOutput(outputFile);
    }
}

inline void writeSceneFiles() {
    writeSetupFile();
    writeFrameFiles();
}

}  // namespace torvex::testing
