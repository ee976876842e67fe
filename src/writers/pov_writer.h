// Scenes for the POV-Ray ray tracer, version 2 scene language: NAME.inc and
// NAME000.pov, NAME001.pov and so on.
#pragma once

#include "writers/scene_writer.h"

namespace torvex {

extern const SceneWriter povWriter;

}  // namespace torvex
