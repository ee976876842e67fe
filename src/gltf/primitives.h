// The two shapes every element of the spiral is made of, as triangle
// meshes: a sphere about the origin and a cylinder standing on the origin
// along +y, one unit long and closed at both ends, as POV-Ray's cones are.
// Every sphere and every cylinder of the file shares one of them.
#pragma once

#include <cstdint>
#include <vector>

#include "gltf/vector_types.h"

namespace torvex::gltf {

struct TriangleMesh {
    std::vector<Float3> positions;
    std::vector<Float3> normals;  // unit length, one per position
    // Three a triangle, counter-clockwise seen from outside.
    std::vector<std::uint16_t> indices;
};

// Rings from pole to pole, and points around each: enough for a smooth
// outline at the sizes the camera shows them.
constexpr int sphereRings = 16;
constexpr int roundSegments = 32;

TriangleMesh sphereMesh(double radius);
TriangleMesh cylinderMesh(double radius);

// The smallest and the largest of each coordinate, as glTF declares them.
struct Bounds {
    Float3 min;
    Float3 max;
};
Bounds boundsOf(const std::vector<Float3>& points);

}  // namespace torvex::gltf
