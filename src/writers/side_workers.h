// A large frame's element lines, formatted and written by worker threads.
//
// The run hands the sides over in order; they are gathered into batches of
// about a megabyte of text.  Each worker takes a batch, formats it with the
// scene writer into memory of its own and then writes it into the file
// itself, when the batches before it are written: the text never travels
// between cores, the formatting runs on several of them, and the bytes and
// their order are those the program's own thread would write.
#pragma once

#include <memory>

#include "spiral/geometry.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {

// The workers of a large frame; 0 writes every frame on the program's own
// thread.  Set from the cores the program may run on.
extern unsigned sideWorkerThreads;

// Frames of more element lines than this are handed to the workers.
constexpr long long linesForWorkers = 40'000;

// Hands the rest of the open file's frame to the workers, when there are
// any: what the file holds so far is written first.
void startSideWorkers(OutputFile& file, const SceneWriter& writer, int layers);

// The frame's levels and sides: written into the file, or handed over.
void putLevelStart(OutputFile& file, const SceneWriter& writer);
void putSide(OutputFile& file, const SceneWriter& writer, ScenePoint p, ScenePoint q, int level,
             int layers, bool closingSide);
void putLevelEnd(OutputFile& file, const SceneWriter& writer);

// Every side handed over is in the file and the workers are gone; a failed
// write ends through fatal with "Unable to write output file".
void finishSideWorkers(OutputFile& file);

}  // namespace torvex
