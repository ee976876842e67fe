#include "writers/scene_writer.h"

#include "spiral/params.h"
#include "writers/pov_writer.h"
#include "writers/vivid_writer.h"

namespace torvex {

const SceneWriter& sceneWriterFor(std::int16_t output) {
    return output == outputVivid ? vividWriter : povWriter;
}

}  // namespace torvex
