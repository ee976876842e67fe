/*
 * Writes the glTF document as one JSON text, section by section, from a Document that addData has
 * already filled. The sections refer to each other by position in their arrays: channels to
 * samplers and nodes, samplers and meshes to accessors, accessors to views. The order in which
 * each loop writes its elements must therefore match the index functions of Document and
 * NodeLayout, while the order of the sections themselves is free in JSON. A change to the text
 * also changes the size that documentJsonBytesAtMost has to allow for.
 */
#include "gltf/document_json.h"

#include <cstdint>
#include <span>
#include <string>

#include "gltf/json_text.h"
#include "gltf/node_tree.h"
#include "gltf/scene_setup.h"

namespace torvex::gltf {

namespace {

void putCamera(JsonText& j, const Document& doc) {
    const SceneCamera camera = sceneCamera(doc.settings);
    j.key("cameras");
    j.beginArray();
    // The single camera has index 0, the number the camera's node refers to.
    j.beginObject();
    j.member("name", "camera");
    j.member("type", "perspective");
    j.key("perspective");
    j.beginObject();
    j.member("aspectRatio", camera.aspectRatio);
    j.member("yfov", camera.yfov);
    j.member("zfar", camera.zfar);
    j.member("znear", camera.znear);
    j.endObject();
    j.endObject();
    j.endArray();
}

void putLights(JsonText& j) {
    j.key("extensions");
    j.beginObject();
    j.key("KHR_lights_punctual");
    j.beginObject();
    j.key("lights");
    j.beginArray();
    const auto lights = sceneLights();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        j.beginObject();
        // Names count from one but references from zero: "light 1" is light 0 of this array.
        j.member("name", "light " + std::to_string(i + 1));
        j.member("type", "point");
        j.key("color");
        j.doubles(lights[i].color);
        j.member("intensity", lights[i].intensity);
        j.endObject();
    }
    j.endArray();
    j.endObject();
    j.endObject();
}

// Levels share the accessors of a shape and differ only in material, so the vertices are stored
// once however many levels there are.
void putMesh(JsonText& j, std::string_view name, const ShapeAccessors& shape,
             std::size_t material) {
    j.beginObject();
    j.member("name", name);
    j.key("primitives");
    j.beginArray();
    j.beginObject();
    j.key("attributes");
    j.beginObject();
    j.member("NORMAL", shape.normals);
    j.member("POSITION", shape.positions);
    j.endObject();
    j.member("indices", shape.indices);
    j.member("material", material);
    j.endObject();
    j.endArray();
    j.endObject();
}

void putMeshes(JsonText& j, const Document& doc) {
    j.key("meshes");
    j.beginArray();
    // Spheres come first and cylinders after them, as cylinderMesh counts: with both shapes and 4
    // levels, the cylinder of level 1 is mesh 4 + 1 = 5. A shape whose accessors are not set yet
    // gets no meshes.
    for (std::size_t level = 0; doc.sphereAccessors && level < doc.nodes.levels; ++level) {
        putMesh(j, "sphere L" + std::to_string(level), *doc.sphereAccessors,
                doc.sphereMaterial(level));
    }
    for (std::size_t level = 0; doc.cylinderAccessors && level < doc.nodes.levels; ++level) {
        putMesh(j, "cylinder L" + std::to_string(level), *doc.cylinderAccessors,
                doc.coneMaterial(level));
    }
    j.endArray();
}

void putMaterial(JsonText& j, std::string_view name, const Material& m) {
    j.beginObject();
    j.member("name", name);
    j.key("pbrMetallicRoughness");
    j.beginObject();
    j.key("baseColorFactor");
    // The fourth number is the opacity, the same for every material.
    j.array({m.baseColor[0], m.baseColor[1], m.baseColor[2], 1.0});
    j.member("metallicFactor", m.metallic);
    j.member("roughnessFactor", m.roughness);
    j.endObject();
    j.key("emissiveFactor");
    j.doubles(m.emissive);
    j.endObject();
}

void putMaterials(JsonText& j, const Document& doc) {
    j.key("materials");
    j.beginArray();
    // A level's material has the same index as its mesh, so the order here must be that of
    // putMeshes, and the layout's flags must agree with the shapes that have accessors.
    for (std::size_t level = 0; doc.nodes.spheres && level < doc.nodes.levels; ++level) {
        putMaterial(j, "Kolor" + std::to_string(level) + " spheres",
                    materialFor(doc.colors[level], sphereFinish));
    }
    for (std::size_t level = 0; doc.nodes.cylinders && level < doc.nodes.levels; ++level) {
        putMaterial(j, "Kolor" + std::to_string(level) + " cones",
                    materialFor(doc.colors[level], coneFinish));
    }
    j.endArray();
}

void putAccessors(JsonText& j, const Document& doc) {
    j.key("accessors");
    j.beginArray();
    for (const Accessor& a : doc.accessors) {
        j.beginObject();
        j.member("bufferView", a.view);
        // A missing byteOffset means 0 in glTF, so the first accessor of a view can leave it out.
        if (a.offset != 0) {
            j.member("byteOffset", a.offset);
        }
        j.member("componentType", a.component);
        j.member("count", a.count);
        j.member("type", a.type);
        // Bounds and range write the same two keys, so an accessor may have one of them but not
        // both.
        if (a.bounds) {
            j.key("max");
            j.floats(a.bounds->max);
            j.key("min");
            j.floats(a.bounds->min);
        }
        if (a.range) {
            j.key("max");
            // glTF wants an array here even for a single number, hence a span of one float; range
            // holds the least time first and the greatest second.
            j.floats(std::span<const float>(&(*a.range)[1], 1));
            j.key("min");
            j.floats(std::span<const float>(&(*a.range)[0], 1));
        }
        j.endObject();
    }
    j.endArray();
}

void putBufferViews(JsonText& j, const Document& doc) {
    j.key("bufferViews");
    j.beginArray();
    for (const BufferView& v : doc.views) {
        j.beginObject();
        j.member("buffer", 0);
        j.member("byteLength", v.length);
        if (v.offset != 0) {
            j.member("byteOffset", v.offset);
        }
        // glTF has no target 0: for times and samples the key is left out.
        if (v.target != 0) {
            j.member("target", v.target);
        }
        j.endObject();
    }
    j.endArray();
    j.key("buffers");
    j.beginArray();
    // The buffer names no uri, which in a binary glTF file makes it the file's own binary chunk.
    // Its length counts the padding between and after the pieces.
    j.beginObject();
    j.member("byteLength", doc.binary.size());
    j.endObject();
    j.endArray();
}

void putChannel(JsonText& j, std::size_t sampler, std::size_t node, std::string_view path) {
    j.beginObject();
    j.member("sampler", sampler);
    j.key("target");
    j.beginObject();
    j.member("node", node);
    j.member("path", path);
    j.endObject();
    j.endObject();
}

// Samplers are numbered like the sample accessors, corner by corner and channel by channel, so
// sampler s reads accessor firstSampleAccessor + s. With cylinders, corner 2 uses samplers 6, 7
// and 8; without them it has sampler 2 alone.
void putAnimation(JsonText& j, const Document& doc) {
    const std::size_t perCorner = doc.channelsPerCorner();
    j.key("animations");
    j.beginArray();
    j.beginObject();
    j.member("name", doc.settings.fileName);
    j.key("channels");
    j.beginArray();
    for (std::size_t c = 0; c < doc.samples.corners; ++c) {
        // The translation moves the corner's node and with it all that the corner holds; rotation
        // and scale go to the side's node, so the spheres are neither turned nor stretched.
        putChannel(j, c * perCorner, doc.nodes.corner(c), "translation");
        if (doc.nodes.cylinders) {
            putChannel(j, c * perCorner + 1, doc.nodes.side(c), "rotation");
            putChannel(j, c * perCorner + 2, doc.nodes.side(c), "scale");
        }
    }
    j.endArray();
    j.key("samplers");
    j.beginArray();
    const std::size_t samplers = doc.samples.corners * perCorner;
    for (std::size_t s = 0; s < samplers; ++s) {
        j.beginObject();
        j.member("input", doc.timesAccessor);
        // STEP holds a sample until the next frame's time, so a player shows the frames as
        // computed and blends nothing between them.
        j.member("interpolation", "STEP");
        j.member("output",
                 static_cast<std::int64_t>(doc.firstSampleAccessor) + static_cast<std::int64_t>(s));
        j.endObject();
    }
    j.endArray();
    j.endObject();
    j.endArray();
}

}  // namespace

std::string documentJson(const Document& doc) {
    JsonText j;
    // The text of a large design takes most of the file: it is made in one
    // piece of memory, the most it may need, and handed over as it is.
    j.reserve(documentJsonBytesAtMost(doc.nodes, doc.binary.size(), doc.settings.fileName.size()));
    j.beginObject();
    j.key("asset");
    j.beginObject();
    j.member("generator", "TORVEX");
    j.member("version", "2.0");
    j.endObject();
    j.key("extensionsUsed");
    j.beginArray();
    j.string("KHR_lights_punctual");
    j.endArray();
    putLights(j);
    j.member("scene", 0);
    j.key("scenes");
    j.beginArray();
    j.beginObject();
    j.member("name", doc.settings.fileName);
    j.key("nodes");
    j.beginArray();
    j.integer(NodeLayout::camera);
    // The lights take the three nodes between the camera and the spiral, 1 to 3. Levels and
    // corners are not listed, as they hang below the spiral's node, and glTF allows only root
    // nodes in a scene.
    for (std::size_t i = 0; i < 3; ++i) {
        j.integer(NodeLayout::firstLight + i);
    }
    j.integer(NodeLayout::spiral);
    j.endArray();
    j.endObject();
    j.endArray();
    putNodes(j, doc);
    putCamera(j, doc);
    putMeshes(j, doc);
    putMaterials(j, doc);
    putAccessors(j, doc);
    putBufferViews(j, doc);
    putAnimation(j, doc);
    j.endObject();
    return j.take();
}

}  // namespace torvex::gltf
