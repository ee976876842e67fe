// The glTF document of a design before it is written: the binary chunk's
// pieces with the views and accessors that describe them, and where each
// node, mesh and material stands.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "gltf/binary_buffer.h"
#include "gltf/frame_samples.h"
#include "gltf/materials.h"
#include "gltf/primitives.h"
#include "spiral/params.h"

namespace torvex::gltf {

// A part of the binary chunk.
struct BufferView {
    std::size_t offset;
    std::size_t length;
    int target;  // 0 for data that is not drawn
};

// Elements of one type in a view.
struct Accessor {
    int view;
    std::size_t offset;
    int component;
    std::size_t count;
    std::string_view type;
    std::optional<Bounds> bounds;               // VEC3 positions
    std::optional<std::array<float, 2>> range;  // SCALAR times
};

// A shape's three accessors.
struct ShapeAccessors {
    int positions;
    int normals;
    int indices;
};

// Where each node stands: the camera, the lights, the spiral and its
// levels, then each corner with the nodes it holds.
struct NodeLayout {
    std::size_t levels;
    std::size_t sides;
    std::size_t layers;
    bool spheres;
    bool cylinders;

    static constexpr std::size_t camera = 0;
    static constexpr std::size_t firstLight = 1;
    static constexpr std::size_t spiral = 4;
    static constexpr std::size_t firstLevel = 5;

    bool joins() const { return cylinders && layers > 1; }
    std::size_t perCorner() const {
        return 1 + (spheres ? layers : 0) + (cylinders ? 1 + layers : 0) + (joins() ? 1 : 0);
    }
    std::size_t count() const { return firstLevel + levels + levels * sides * perCorner(); }
    std::size_t corner(std::size_t c) const { return firstLevel + levels + c * perCorner(); }
    std::size_t sphere(std::size_t c, std::size_t d) const { return corner(c) + 1 + d; }
    std::size_t side(std::size_t c) const { return corner(c) + 1 + (spheres ? layers : 0); }
    std::size_t sideCylinder(std::size_t c, std::size_t d) const { return side(c) + 1 + d; }
    std::size_t join(std::size_t c) const { return side(c) + 1 + layers; }
};

// Everything the document refers to, and the binary chunk's pieces.
struct Document {
    const SpiralParams& settings;
    const SpiralSamples& samples;
    NodeLayout nodes;
    std::vector<Double3> colors;  // of the levels, as the setup file grades them
    std::optional<TriangleMesh> sphere{};
    std::optional<TriangleMesh> cylinder{};
    std::optional<ShapeAccessors> sphereAccessors{};
    std::optional<ShapeAccessors> cylinderAccessors{};
    std::vector<float> times{};
    int timesAccessor = 0;
    // A corner's samples: accessor firstSampleAccessor + channelsPerCorner()
    // * corner + channel, the channels translation, rotation and scale.
    int firstSampleAccessor = 0;
    std::vector<BufferView> views{};
    std::vector<Accessor> accessors{};
    BinaryBuffer binary{};

    std::size_t channelsPerCorner() const { return nodes.cylinders ? 3 : 1; }
    // The meshes and materials: per level the spheres', then the cones'.
    std::size_t sphereMesh(std::size_t level) const { return level; }
    std::size_t cylinderMesh(std::size_t level) const {
        return (nodes.spheres ? nodes.levels : 0) + level;
    }
    std::size_t sphereMaterial(std::size_t level) const { return sphereMesh(level); }
    std::size_t coneMaterial(std::size_t level) const { return cylinderMesh(level); }
};

// Adds the shapes' vertices and triangles, the frames' times and the
// samples to the binary chunk, with their views and accessors.
void addData(Document& doc, int fps);

}  // namespace torvex::gltf
