// Scenes for the Vivid ray tracer: NAME.vo and NAME000.v, NAME001.v and so on.
#pragma once

#include "writers/scene_writer.h"

namespace torvex {

extern const SceneWriter vividWriter;

}  // namespace torvex
