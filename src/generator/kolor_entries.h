// The Kolor lines that end the setup file of a MAKE run.
#pragma once

#include "spiral/params.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {

// Writes the entries graded from the three colors of params into the open
// setup file, with the writer's Kolor line format.
void writeKolorEntries(OutputFile& file, const SceneWriter& writer, const SpiralParams& params);

}  // namespace torvex
