// What the animation driver asks of a scene writer; POV-Ray and Vivid each
// provide one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/allocation.h"
#include "spiral/color_grading.h"
#include "spiral/geometry.h"
#include "writers/output_file.h"

namespace torvex {

struct SceneWriter {
    // Puts the setup file's name ("%s.inc" or "%s.vo" with fileName) into
    // the buffer and returns it.
    std::string_view (*setupFileName)(TextBuffer& nameBuffer);
    // Setup file: the fixed lines, then one Kolor line per graded entry.
    void (*writeSetupHeader)(OutputFile& file);
    void (*writeKolorLine)(OutputFile& file, const KolorEntry& entry);
    // Puts frame f's file name, the frame number with at least three
    // digits, into the buffer and returns it.
    std::string_view (*frameFileName)(TextBuffer& nameBuffer, int frame);
    // Frame file: header, then per level start, sides, end; then the end.
    void (*writeFrameHeader)(OutputFile& file, int frame);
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

// Keywords the regular sides' formats take through "%s", 7 characters each.
constexpr std::array<std::string_view, 3> elementKeywords = {"surf   ", "sphere ", "cone   "};

}  // namespace torvex
