/*
 * Builds both scene writers at compile time from their dialect tables and picks one by output
 * value; anything but outputVivid gets POV-Ray.
 */
#include "writers/scene_writer.h"

#include "spiral/params.h"
#include "writers/dialect_writer.h"
#include "writers/scene_dialects.h"

namespace torvex {

namespace {

constexpr SceneWriter povWriter = dialectWriter<povDialect>();
constexpr SceneWriter vividWriter = dialectWriter<vividDialect>();

}  // namespace

const SceneWriter& sceneWriterFor(std::int16_t output) {
    return output == outputVivid ? vividWriter : povWriter;
}

}  // namespace torvex
