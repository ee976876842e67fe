/*
 * Writes the node array in one pass: camera, lights, the spiral's root, the levels, then one block
 * of nodes per corner. Nodes name their children by position in this array, and those positions
 * come from NodeLayout, not from counting what is written. The order of writing and NodeLayout's
 * numbering must therefore change together.
 */
#include "gltf/node_tree.h"

#include <cmath>
#include <string>

#include "gltf/scene_setup.h"
#include "spiral/geometry.h"

namespace torvex::gltf {

namespace {

std::string cornerName(std::size_t level, std::size_t corner) {
    return "L" + std::to_string(level) + " C" + std::to_string(corner);
}

// Lists count node numbers, step apart: first 10, count 3 and step 8 give 10, 18, 26.
void putChildren(JsonText& j, std::size_t first, std::size_t count, std::size_t step = 1) {
    j.key("children");
    j.beginArray();
    for (std::size_t i = 0; i < count; ++i) {
        j.integer(first + i * step);
    }
    j.endArray();
}

// A layer's place behind the first, in glTF's z.
void putLayerOffset(JsonText& j, std::size_t layer) {
    // The first layer needs no entry, since a glTF node without a translation stays at its
    // parent's origin.
    if (layer > 0) {
        j.key("translation");
        j.array({0.0, 0.0, -layerDepth * static_cast<double>(layer)});
    }
}

// c counts the corners through all levels: with 4 sides, c = 9 is level 2, corner 1. Sample 0
// supplies the pose at rest.
void putCornerNodes(JsonText& j, const Document& doc, std::size_t c) {
    const NodeLayout& n = doc.nodes;
    const std::size_t level = c / n.sides;
    const std::string name = cornerName(level, c % n.sides);
    const std::size_t first = doc.samples.at(c, 0);

    j.beginObject();
    j.member("name", name);
    j.key("translation");
    j.floats(doc.samples.translations[first]);
    j.key("children");
    j.beginArray();
    for (std::size_t d = 0; n.spheres && d < n.layers; ++d) {
        j.integer(n.sphere(c, d));
    }
    if (n.cylinders) {
        j.integer(n.side(c));
    }
    // The join hangs from the corner, not from the side, so the side's turn and stretch do not
    // reach it.
    if (n.joins()) {
        j.integer(n.join(c));
    }
    j.endArray();
    j.endObject();

    // From here the order is spheres, side, the side's cylinders, join, as the numbers listed in
    // children above expect.
    for (std::size_t d = 0; n.spheres && d < n.layers; ++d) {
        j.beginObject();
        j.member("name", name + " sphere D" + std::to_string(d));
        j.member("mesh", doc.sphereMesh(level));
        putLayerOffset(j, d);
        j.endObject();
    }
    if (!n.cylinders) {
        return;
    }
    j.beginObject();
    j.member("name", name + " side");
    j.key("rotation");
    j.floats(doc.samples.sideRotations[first]);
    j.key("scale");
    j.floats(doc.samples.sideScales[first]);
    putChildren(j, n.sideCylinder(c, 0), n.layers);
    j.endObject();
    for (std::size_t d = 0; d < n.layers; ++d) {
        j.beginObject();
        j.member("name", name + " side D" + std::to_string(d));
        j.member("mesh", doc.cylinderMesh(level));
        // The parent side turns about z and has a z scale of 1 while it is visible, so this offset
        // stays a plain step in depth.
        putLayerOffset(j, d);
        j.endObject();
    }
    if (n.joins()) {
        // From the first layer to the last: +y turned to -z about x, and
        // stretched over the layers' depth.
        const double half = std::sqrt(0.5);
        j.beginObject();
        j.member("name", name + " join");
        j.member("mesh", doc.cylinderMesh(level));
        j.key("rotation");
        // A quaternion with x = -sin 45° and w = cos 45° is a turn of -90° about x. The mesh is 1
        // long, so three layers stretch it to 2 * layerDepth.
        j.array({-half, 0.0, 0.0, half});
        j.key("scale");
        j.array({1.0, layerDepth * static_cast<double>(n.layers - 1), 1.0});
        j.endObject();
    }
}

}  // namespace

void putNodes(JsonText& j, const Document& doc) {
    const NodeLayout& n = doc.nodes;
    j.key("nodes");
    j.beginArray();
    const SceneCamera camera = sceneCamera(doc.settings);
    j.beginObject();
    j.member("name", "camera");
    j.member("camera", 0);
    j.key("translation");
    j.doubles(camera.position);
    j.endObject();
    const auto lights = sceneLights();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        j.beginObject();
        j.member("name", "light " + std::to_string(i + 1));
        j.key("translation");
        j.doubles(lights[i].position);
        j.key("extensions");
        j.beginObject();
        j.key("KHR_lights_punctual");
        j.beginObject();
        // The light's place in the extension's own list, counted from 0, while the names count
        // from 1.
        j.member("light", i);
        j.endObject();
        j.endObject();
        j.endObject();
    }
    // The camera is node 0 and the lights follow, so with three lights this root is node 4 and the
    // levels start at 5, which NodeLayout::firstLevel has to match.
    j.beginObject();
    j.member("name", doc.settings.fileName);
    putChildren(j, NodeLayout::firstLevel, n.levels);
    j.endObject();
    for (std::size_t level = 0; level < n.levels; ++level) {
        j.beginObject();
        j.member("name", "L" + std::to_string(level));
        // A corner's own nodes lie between it and the next corner, hence the step of perCorner().
        putChildren(j, n.corner(level * n.sides), n.sides, n.perCorner());
        j.endObject();
    }
    // Corners run level by level, in the order of the samples, so one c serves for both.
    for (std::size_t c = 0; c < doc.samples.corners; ++c) {
        putCornerNodes(j, doc, c);
    }
    j.endArray();
}

}  // namespace torvex::gltf
