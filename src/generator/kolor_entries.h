// The Kolor lines that end the setup file of a MAKE run.
#pragma once

#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {

// Writes the entries graded from the current parameter set's three colors
// into the open setup file, with the writer's Kolor line format.
void writeKolorEntries(OutputFile& file, const SceneWriter& writer);

}  // namespace torvex
