// The camera and the three point lights of the POV-Ray setup file, in
// glTF's right-handed y-up system: z is POV-Ray's z negated, so that the
// picture is the same and not mirrored.
#pragma once

#include <array>

#include "gltf/vector_types.h"
#include "spiral/params.h"

namespace torvex::gltf {

// POV-Ray's camera at <0, 0, -550> looking at the origin is glTF's at
// (0, 0, 550) looking along -z, a camera node's own direction.
struct SceneCamera {
    Double3 position;
    double yfov;         // radians, across the picture's height
    double aspectRatio;  // width by height
    double znear;
    double zfar;
};

// The camera for a design: its far plane lies past the deepest layer.
SceneCamera sceneCamera(const SpiralParams& settings);

struct PointLight {
    Double3 position;
    Double3 color;
    // Candela.  POV-Ray's point lights do not fade with distance; glTF's
    // fade with its square.  Each light gets the intensity that gives at
    // the spiral's centre the light POV-Ray gives everywhere: a white
    // surface facing a light of color 1 there shows white.
    double intensity;
};

std::array<PointLight, 3> sceneLights();

}  // namespace torvex::gltf
