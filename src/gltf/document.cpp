/*
 * Turns a design's arrays into the binary chunk and its description: an array becomes a piece of
 * the chunk, a view of that piece and one or more accessors into the view. addData takes the
 * shapes, the times and the samples in turn, and keeps their places in the accessor list for the
 * JSON text to refer to. The pieces point into the meshes, times and samples, which must stay
 * unchanged until the chunk is written. A second call would append everything again.
 */
#include "gltf/document.h"

#include <cstdint>
#include <span>

namespace torvex::gltf {

namespace {

constexpr int floatComponent = 5126;
constexpr int unsignedShortComponent = 5123;
constexpr int vertexTarget = 34962;
constexpr int indexTarget = 34963;

template <typename T>
int addView(Document& doc, std::span<const T> data, int target) {
    const std::size_t offset = doc.binary.add(data);
    // The length is the data's own, without the padding that may follow.
    doc.views.push_back({offset, data.size_bytes(), target});
    return static_cast<int>(doc.views.size() - 1);
}

int addAccessor(Document& doc, const Accessor& accessor) {
    doc.accessors.push_back(accessor);
    return static_cast<int>(doc.accessors.size() - 1);
}

ShapeAccessors addShape(Document& doc, const TriangleMesh& mesh) {
    const int positions = addView(doc, std::span<const Float3>(mesh.positions), vertexTarget);
    const int normals = addView(doc, std::span<const Float3>(mesh.normals), vertexTarget);
    const int indices = addView(doc, std::span<const std::uint16_t>(mesh.indices), indexTarget);
    // glTF asks for bounds on positions, so normals and indices go without.
    return {
        addAccessor(doc, {positions,
                          0,
                          floatComponent,
                          mesh.positions.size(),
                          "VEC3",
                          boundsOf(mesh.positions),
                          {}}),
        addAccessor(doc, {normals, 0, floatComponent, mesh.normals.size(), "VEC3", {}, {}}),
        addAccessor(doc,
                    {indices, 0, unsignedShortComponent, mesh.indices.size(), "SCALAR", {}, {}}),
    };
}

// A corner's sample accessors: its translation, and its side's rotation and
// scale.  Each channel's samples lie corner by corner in a view of their own.
void addSampleAccessors(Document& doc) {
    const SpiralSamples& samples = doc.samples;
    const int translations = addView(doc, std::span<const Float3>(samples.translations), 0);
    // Without cylinders there is no view, and -1 is not used: the loop below tests the same flag.
    const int rotations =
        doc.nodes.cylinders ? addView(doc, std::span<const Float4>(samples.sideRotations), 0) : -1;
    const int scales =
        doc.nodes.cylinders ? addView(doc, std::span<const Float3>(samples.sideScales), 0) : -1;
    const std::size_t count = samples.samplesPerCorner;
    // Taken before the loop adds its accessors, whose order must stay translation, rotation,
    // scale: with cylinders, corner 2's scale stands 3 * 2 + 2 = 8 after this one.
    doc.firstSampleAccessor = static_cast<int>(doc.accessors.size());
    for (std::size_t c = 0; c < samples.corners; ++c) {
        addAccessor(
            doc, {translations, c * count * sizeof(Float3), floatComponent, count, "VEC3", {}, {}});
        if (doc.nodes.cylinders) {
            addAccessor(
                doc,
                {rotations, c * count * sizeof(Float4), floatComponent, count, "VEC4", {}, {}});
            addAccessor(
                doc, {scales, c * count * sizeof(Float3), floatComponent, count, "VEC3", {}, {}});
        }
    }
}

}  // namespace

void addData(Document& doc, int fps) {
    if (doc.sphere) {
        doc.sphereAccessors = addShape(doc, *doc.sphere);
    }
    if (doc.cylinder) {
        doc.cylinderAccessors = addShape(doc, *doc.cylinder);
    }
    // The times must be complete before their view is taken, as a later push_back could move them.
    // Dividing as double keeps the fraction: frame 30 at 25 fps is at 1.2 seconds, not 1.
    for (std::size_t i = 0; i < doc.samples.samplesPerCorner; ++i) {
        doc.times.push_back(static_cast<float>(static_cast<double>(i) / fps));
    }
    const int timesView = addView(doc, std::span<const float>(doc.times), 0);
    // The times rise, so the first and last are the range glTF needs for an animation's input;
    // there must be at least one sample.
    doc.timesAccessor =
        addAccessor(doc, {timesView,
                          0,
                          floatComponent,
                          doc.times.size(),
                          "SCALAR",
                          {},
                          std::array<float, 2>{doc.times.front(), doc.times.back()}});
    addSampleAccessors(doc);
}

}  // namespace torvex::gltf
