// The run: the spiral animated frame by frame in the preview and, in MAKE
// mode, written as one setup file and one scene file per frame.
//
// Over F frames the twist grows from 0 to the angle of one side and the
// picture turns once about the chosen axis, so the last picture equals the
// first.  Frames 0 to F are drawn; frames 0 to F - 1 are written.
#pragma once

#include <cstdint>

#include "spiral/params.h"

namespace torvex {

// How far the current run has come, for a display outside the screen.
struct RunProgress {
    int framesToWrite = 0;  // the frame files of a MAKE run
    int framesWritten = 0;  // complete under their final names
};
extern RunProgress runProgress;

// Runs the animation once with params in its runMode (TEST or MAKE).
// Returns true when it stopped because a key was waiting, a mouse button
// was down or the program was asked to end, at one of its checks; false
// after the last frame.  The current frame always ends, and its file is
// complete; the key is left waiting.  A MAKE run whose files the front end
// does not take (platform::filesTaken) writes nothing and returns true at
// once; one whose files it refuses later gives up the frame it writes.
bool generateSpiral(const SpiralParams& params);

// The same run in MAKE mode without a screen: the same files, nothing
// drawn.  The same stops apply; without a window only the request to end
// can come.
bool makeSceneFiles(const SpiralParams& params);

}  // namespace torvex
