// The most text documentJson gives for a layout, found from the shape of
// its text: each part as documentJson writes it, with every number at its
// widest.  A change to the text there is a change here; the unit test of
// glbBytesAtMost holds the two together.
#include <algorithm>
#include <string>
#include <string_view>

#include "gltf/document_json.h"
#include "gltf/node_tree.h"
#include "spiral/geometry.h"

namespace torvex::gltf {

namespace {

// The widest text JsonText gives a number: a sign, 17 digits, a point and
// an exponent.
constexpr std::size_t widestNumber = 24;
// A byte of a name as JSON text: at most an escape, \u00XX.
constexpr std::size_t widestNameByte = 6;

// A part of the text as documentJson writes it, with its numbers taken
// out, and how many of each kind it had: numbers that are not whole,
// indices (of nodes, accessors and samplers, and counts), indices of
// meshes, offsets and lengths in the binary chunk, the depths of layers,
// the numbers in the names of nodes, meshes and materials, and the
// design's name.  The numbers that are always the same stay in the text.
// A part that is an element of an array has its comma.
struct TextShape {
    std::string_view text;
    std::size_t numbers = 0;
    std::size_t indices = 0;
    std::size_t meshes = 0;
    std::size_t offsets = 0;
    std::size_t depths = 0;
    std::size_t nameNumbers = 0;
    std::size_t names = 0;
};

constexpr TextShape head{
    .text = R"({"asset":{"generator":"TORVEX","version":"2.0"},"extensionsUsed":)"
            R"(["KHR_lights_punctual"],"extensions":{"KHR_lights_punctual":{"lights":[]}},)"
            R"("scene":0,"scenes":[{"name":"","nodes":[0,1,2,3,4]}],"nodes":[)",
    .names = 1};
constexpr TextShape light{.text = R"({"name":"light 1","type":"point","color":[,,],"intensity":},)",
                          .numbers = 4};
constexpr TextShape cameraNode{.text = R"({"name":"camera","camera":0,"translation":[,,]},)",
                               .numbers = 3};
constexpr TextShape lightNode{
    .text =
        R"({"name":"light 1","translation":[,,],"extensions":{"KHR_lights_punctual":{"light":0}}},)",
    .numbers = 3};
constexpr TextShape spiralNode{.text = R"({"name":"","children":[]},)", .names = 1};
constexpr TextShape levelNode{.text = R"({"name":"L","children":[]},)", .nameNumbers = 1};
// An element of a list of indices: the index and its comma.
constexpr TextShape listedIndex{.text = ",", .indices = 1};
constexpr TextShape cornerNode{
    .text = R"({"name":"L C","translation":[,,0],"children":[]},)", .numbers = 2, .nameNumbers = 2};
// The shapes of the first layer stand where their corner or side does.
constexpr TextShape firstSphereNode{
    .text = R"({"name":"L C sphere D0","mesh":},)", .meshes = 1, .nameNumbers = 2};
constexpr TextShape sphereNode{.text = R"({"name":"L C sphere D","mesh":,"translation":[0,0,]},)",
                               .meshes = 1,
                               .depths = 1,
                               .nameNumbers = 3};
constexpr TextShape sideNode{
    .text = R"({"name":"L C side","rotation":[0,0,,],"scale":[1,,1],"children":[]},)",
    .numbers = 3,
    .nameNumbers = 2};
constexpr TextShape firstSideCylinderNode{
    .text = R"({"name":"L C side D0","mesh":},)", .meshes = 1, .nameNumbers = 2};
constexpr TextShape sideCylinderNode{
    .text = R"({"name":"L C side D","mesh":,"translation":[0,0,]},)",
    .meshes = 1,
    .depths = 1,
    .nameNumbers = 3};
constexpr TextShape joinNode{
    .text = R"({"name":"L C join","mesh":,"rotation":[-0.7071067811865476,0,0,0.7071067811865476],)"
            R"("scale":[1,,1]},)",
    .meshes = 1,
    .depths = 1,
    .nameNumbers = 2};
constexpr TextShape cameras{
    .text = R"(],"cameras":[{"name":"camera","type":"perspective","perspective":{"aspectRatio":,)"
            R"("yfov":,"zfar":,"znear":}}],"meshes":[)",
    .numbers = 4};
constexpr TextShape mesh{
    .text = R"({"name":"cylinder L","primitives":[{"attributes":{"NORMAL":,"POSITION":},)"
            R"("indices":,"material":}]},)",
    .indices = 3,
    .meshes = 1,
    .nameNumbers = 1};
constexpr TextShape materialsStart{.text = R"(],"materials":[)"};
constexpr TextShape material{
    .text = R"({"name":"Kolor spheres","pbrMetallicRoughness":{"baseColorFactor":[,,,1],)"
            R"("metallicFactor":,"roughnessFactor":},"emissiveFactor":[,,]},)",
    .numbers = 8,
    .nameNumbers = 1};
constexpr TextShape accessorsStart{.text = R"(],"accessors":[)"};
constexpr TextShape boundedAccessor{
    .text = R"({"bufferView":,"byteOffset":,"componentType":5126,"count":,"type":"SCALAR",)"
            R"("max":[,,],"min":[,,]},)",
    .numbers = 6,
    .indices = 2,
    .offsets = 1};
constexpr TextShape sampleAccessor{
    .text = R"({"bufferView":,"byteOffset":,"componentType":5126,"count":,"type":"VEC3"},)",
    .indices = 2,
    .offsets = 1};
constexpr TextShape viewsStart{.text = R"(],"bufferViews":[)"};
constexpr TextShape view{.text = R"({"buffer":0,"byteLength":,"byteOffset":,"target":34962},)",
                         .offsets = 2};
constexpr TextShape animationStart{
    .text = R"(],"buffers":[{"byteLength":}],"animations":[{"name":"","channels":[)",
    .offsets = 1,
    .names = 1};
constexpr TextShape channel{.text = R"({"sampler":,"target":{"node":,"path":"translation"}},)",
                            .indices = 2};
constexpr TextShape samplersStart{.text = R"(],"samplers":[)"};
constexpr TextShape sampler{.text = R"({"input":,"interpolation":"STEP","output":},)",
                            .indices = 2};
constexpr TextShape end{.text = "]}]}"};

// The accessors with bounds: the positions of the two shapes and the
// frames' times; the views: the two shapes' three arrays, the times and
// the three channels.
constexpr std::size_t boundedAccessors = 7;
constexpr std::size_t views = 10;

std::size_t digitsOf(std::size_t value) {
    return std::to_string(value).size();
}

}  // namespace

std::size_t documentJsonBytesAtMost(const NodeLayout& nodes, std::size_t binaryBytes,
                                    std::size_t nameBytes) {
    const std::size_t corners = nodes.levels * nodes.sides;
    const std::size_t channels = corners * (nodes.cylinders ? 3 : 1);
    const std::size_t shapes = (nodes.spheres ? 1 : 0) + (nodes.cylinders ? 1 : 0);
    const std::size_t indexDigits = digitsOf(std::max(nodes.count(), boundedAccessors + channels));
    const std::size_t meshDigits = digitsOf(shapes * nodes.levels);
    const std::size_t offsetDigits = digitsOf(binaryBytes);
    // The deepest layer's, with its sign.
    const std::size_t depthDigits =
        1 + digitsOf(static_cast<std::size_t>(layerDepth) * (nodes.layers - 1));
    const std::size_t nameDigits =
        digitsOf(std::max({nodes.levels, nodes.sides, nodes.layers}) - 1);
    std::size_t total = 0;
    const auto add = [&](const TextShape& shape, std::size_t times = 1) {
        total +=
            times *
            (shape.text.size() + shape.numbers * widestNumber + shape.indices * indexDigits +
             shape.meshes * meshDigits + shape.offsets * offsetDigits + shape.depths * depthDigits +
             shape.nameNumbers * nameDigits + shape.names * nameBytes * widestNameByte);
    };
    const std::size_t cornerChildren =
        (nodes.spheres ? nodes.layers : 0) + (nodes.cylinders ? 1 : 0) + (nodes.joins() ? 1 : 0);

    add(head);
    add(light, 3);
    add(cameraNode);
    add(lightNode, 3);
    add(spiralNode);
    add(listedIndex, nodes.levels);
    add(levelNode, nodes.levels);
    add(listedIndex, corners);
    add(cornerNode, corners);
    add(listedIndex, corners * cornerChildren);
    if (nodes.spheres) {
        add(firstSphereNode, corners);
        add(sphereNode, corners * (nodes.layers - 1));
    }
    if (nodes.cylinders) {
        add(sideNode, corners);
        add(listedIndex, corners * nodes.layers);
        add(firstSideCylinderNode, corners);
        add(sideCylinderNode, corners * (nodes.layers - 1));
    }
    if (nodes.joins()) {
        add(joinNode, corners);
    }
    add(cameras);
    add(mesh, shapes * nodes.levels);
    add(materialsStart);
    add(material, shapes * nodes.levels);
    add(accessorsStart);
    add(boundedAccessor, boundedAccessors);
    add(sampleAccessor, channels);
    add(viewsStart);
    add(view, views);
    add(animationStart);
    add(channel, channels);
    add(samplersStart);
    add(sampler, channels);
    add(end);
    return total;
}

}  // namespace torvex::gltf
