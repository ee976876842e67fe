#include "gltf/glb_animation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "gltf/document.h"
#include "gltf/document_json.h"

namespace torvex::gltf {

namespace {

// Four bytes of a little-endian unsigned number.
std::string uint32Text(std::uint32_t value) {
    std::string text(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        text[i] = static_cast<char>((value >> (8 * i)) & 0xffu);
    }
    return text;
}

constexpr std::uint32_t glbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t glbVersion = 2;
constexpr std::uint32_t jsonChunkType = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t binChunkType = 0x004E4942;   // "BIN\0"
constexpr std::size_t glbHeaderBytes = 12;
constexpr std::size_t chunkHeaderBytes = 8;
constexpr std::size_t largestGlb = std::numeric_limits<std::uint32_t>::max();

// A lower bound of what a node takes in the text: far too many nodes
// cannot fit a file whatever their samples.
constexpr std::size_t leastNodeText = 16;

void writeGlb(OutputFile& file, std::string_view path, std::string json, const BinaryBuffer& bin,
              std::size_t total) {
    // The JSON chunk is padded with blanks to a multiple of four bytes.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    openOutput(file, path);
    put(file, uint32Text(glbMagic));
    put(file, uint32Text(glbVersion));
    put(file, uint32Text(static_cast<std::uint32_t>(total)));
    put(file, uint32Text(static_cast<std::uint32_t>(json.size())));
    put(file, uint32Text(jsonChunkType));
    put(file, json);
    put(file, uint32Text(static_cast<std::uint32_t>(bin.size())));
    put(file, uint32Text(binChunkType));
    for (const std::string_view piece : bin.pieces()) {
        put(file, piece);
    }
    closeOutput(file);
}

}  // namespace

std::string glbFileName(std::string_view baseName) {
    return std::string(baseName) + ".glb";
}

GlbOutcome writeGlbAnimation(OutputFile& file, std::string_view path, const SpiralParams& settings,
                             int fps, const FrameCheck& check) {
    const NodeLayout nodes{
        .levels = static_cast<std::size_t>(settings.levels),
        .sides = static_cast<std::size_t>(settings.sides),
        .layers = static_cast<std::size_t>(std::max<int>(settings.layers, 1)),
        .spheres = settings.sphereRadius > 0.0,
        .cylinders = settings.coneRadius > 0.0,
    };
    if (sampleBytes(settings) + nodes.count() * leastNodeText > largestGlb) {
        return GlbOutcome::tooLarge;
    }
    const std::optional<SpiralSamples> samples = sampleFrames(settings, check);
    if (!samples) {
        return GlbOutcome::stopped;
    }
    Document doc{
        .settings = settings, .samples = *samples, .nodes = nodes, .colors = levelColors(settings)};
    if (nodes.spheres) {
        doc.sphere = sphereMesh(settings.sphereRadius);
    }
    if (nodes.cylinders) {
        doc.cylinder = cylinderMesh(settings.coneRadius);
    }
    addData(doc, fps);
    std::string json = documentJson(doc);
    const std::size_t total = glbHeaderBytes + chunkHeaderBytes + (json.size() + 3) / 4 * 4 +
                              chunkHeaderBytes + doc.binary.size();
    if (total > largestGlb) {
        return GlbOutcome::tooLarge;
    }
    writeGlb(file, path, std::move(json), doc.binary, total);
    return GlbOutcome::written;
}

}  // namespace torvex::gltf
