// The setup file after the frame files an earlier MAKE of the same name
// left in the folder.
//
// A run writes its setup file first and then its frames, so its frames are
// never older than its setup file, and frames of an earlier, longer run that
// it does not overwrite are older: that is how a render tells the frames of
// the run that wrote the setup file from those left over.  File times come
// from a clock that moves in steps of a few milliseconds, so a run started
// right after another could write its setup file within the step of the
// other's last frame; the setup file then takes a later time.
#pragma once

#include <string_view>

#include "writers/scene_writer.h"

namespace torvex {

// Whether name is the file name of a frame of baseName as the writer names
// frames; its number in frame.
bool isFrameFileName(const SceneWriter& writer, std::string_view baseName, std::string_view name,
                     int& frame);

// Gives setupFile, just written, a modification time later than that of
// every frame file of baseName in the writer's naming in the current
// folder, waiting for the clock where it has not moved past them yet.
void placeAfterOlderFrames(const SceneWriter& writer, std::string_view baseName,
                           std::string_view setupFile);

}  // namespace torvex
