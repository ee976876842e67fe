// The nodes of the document: the camera, the three lights, the spiral with
// a node per level, and under each level its corners with their spheres,
// sides and joining cones (glb_animation.h tells their names and shapes).
// Each node starts where the first frame has it.
#pragma once

#include "gltf/document.h"
#include "gltf/json_text.h"

namespace torvex::gltf {

// The "nodes" member.
void putNodes(JsonText& j, const Document& doc);

}  // namespace torvex::gltf
