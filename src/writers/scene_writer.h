// What the animation driver asks of a scene writer; POV-Ray and Vivid each
// have one, made from their dialect (scene_dialects.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/allocation.h"
#include "spiral/color_grading.h"
#include "spiral/geometry.h"
#include "writers/output_file.h"

namespace torvex {

struct SceneWriter {
    // Puts the setup file's name (baseName and ".inc" or ".vo") into the
    // buffer and returns it.
    std::string_view (*setupFileName)(TextBuffer& nameBuffer, std::string_view baseName);
    // Setup file: the fixed lines with the two radii, then one Kolor line
    // per graded entry.
    void (*writeSetupHeader)(OutputFile& file, double sphereRadius, double coneRadius);
    void (*writeKolorLine)(OutputFile& file, const KolorEntry& entry);
    // Puts frame f's file name, baseName and the frame number with at least
    // three digits, into the buffer and returns it.
    std::string_view (*frameFileName)(TextBuffer& nameBuffer, std::string_view baseName, int frame);
    // Frame file: header, then per level start, sides, end; then the end.
    void (*writeFrameHeader)(OutputFile& file, std::string_view baseName, int frame);
    void (*writeLevelStart)(OutputFile& file);
    // p and q: scene coordinates of the turned start and end corner.  The
    // closing side (the last one, back to corner 0) has its own formats.
    void (*writeSideElements)(OutputFile& file, ScenePoint p, ScenePoint q, int level, int layers,
                              bool closingSide);
    void (*writeLevelEnd)(OutputFile& file);
    void (*writeFrameEnd)(OutputFile& file);
};

// The writer for an OutputFormat value.
const SceneWriter& sceneWriterFor(std::int16_t output);

}  // namespace torvex
