/*
 * Builds the whole animation in memory, then writes it as one binary glTF file: header, JSON
 * chunk, binary chunk. writeGlbAnimation lays out the nodes, samples the frames, completes a
 * Document and turns it into text, and opens the output only once the final size is known to fit.
 * glbBytesAtMost does similar sums from the settings alone. Both start from layoutFor, so they
 * agree on which nodes exist.
 */
#include "gltf/glb_animation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gltf/binary_buffer.h"
#include "gltf/document.h"
#include "gltf/document_json.h"

namespace torvex::gltf {

namespace {

// Four bytes of a little-endian unsigned number.
std::string uint32Text(std::uint32_t value) {
    std::string text(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        // Shifts give the same bytes whatever the machine's own byte order: glbMagic comes out as
        // 67 6C 54 46, which reads glTF.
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

// total has to equal the bytes put here and be at most largestGlb: the casts to 32 bits lose
// nothing only because the caller has tested it.
void writeGlb(OutputFile& file, std::string_view path, std::string_view json,
              const BinaryBuffer& bin, std::size_t total) {
    // The JSON chunk is padded with blanks.
    const std::size_t padded = paddedToFour(json.size());
    openOutput(file, path);
    put(file, uint32Text(glbMagic));
    put(file, uint32Text(glbVersion));
    put(file, uint32Text(static_cast<std::uint32_t>(total)));
    // The chunk's length counts its blanks too, at most three: a text of 1001 bytes is given as
    // 1004.
    put(file, uint32Text(static_cast<std::uint32_t>(padded)));
    put(file, uint32Text(jsonChunkType));
    put(file, json);
    put(file, std::string_view("   ", padded - json.size()));
    put(file, uint32Text(static_cast<std::uint32_t>(bin.size())));
    put(file, uint32Text(binChunkType));
    for (const std::string_view piece : bin.pieces()) {
        put(file, piece);
    }
    closeOutput(file);
}

NodeLayout layoutFor(const SpiralParams& settings) {
    // Settings with no layers still give one, and a radius of zero leaves that kind of shape out
    // of the nodes, the meshes and the size sums.
    return {
        .levels = static_cast<std::size_t>(settings.levels),
        .sides = static_cast<std::size_t>(settings.sides),
        .layers = static_cast<std::size_t>(std::max<int>(settings.layers, 1)),
        .spheres = settings.sphereRadius > 0.0,
        .cylinders = settings.coneRadius > 0.0,
    };
}

// What a piece of the binary chunk takes, padded.
template <typename T>
std::size_t paddedBytes(const std::vector<T>& data) {
    return paddedToFour(data.size() * sizeof(T));
}

std::size_t meshBytes(const TriangleMesh& mesh) {
    return paddedBytes(mesh.positions) + paddedBytes(mesh.normals) + paddedBytes(mesh.indices);
}

}  // namespace

std::uint64_t glbBytesAtMost(const SpiralParams& settings) {
    const NodeLayout nodes = layoutFor(settings);
    // One sample more than there are frames, to close the loop: 24 frames give 25 times, 100 bytes
    // as floats.
    const std::size_t samples = static_cast<std::size_t>(settings.frames) + 1;
    // A corner's translation, and its side's rotation and scale.
    const std::size_t sampleSize =
        sizeof(Float3) + (nodes.cylinders ? sizeof(Float4) + sizeof(Float3) : 0);
    const std::size_t binary =
        (nodes.spheres ? meshBytes(sphereMesh(settings.sphereRadius)) : 0) +
        (nodes.cylinders ? meshBytes(cylinderMesh(settings.coneRadius)) : 0) +
        paddedToFour(samples * sizeof(float)) + nodes.levels * nodes.sides * samples * sampleSize;
    const std::size_t json = documentJsonBytesAtMost(nodes, binary, settings.fileName.size());
    return glbHeaderBytes + chunkHeaderBytes + paddedToFour(json) + chunkHeaderBytes + binary;
}

std::string glbFileName(std::string_view baseName) {
    return std::string(baseName) + ".glb";
}

GlbOutcome writeGlbAnimation(OutputFile& file, std::string_view path, const SpiralParams& settings,
                             int fps, const FrameCheck& check) {
    const NodeLayout nodes = layoutFor(settings);
    // A rough test before memory is taken for the samples or a frame is computed; the exact total
    // is tested again below.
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
    const std::string json = documentJson(doc);
    // A text of 1001 bytes with 5000 bytes of data makes 12 + 8 + 1004 + 8 + 5000 = 6032.
    const std::size_t total = glbHeaderBytes + chunkHeaderBytes + paddedToFour(json.size()) +
                              chunkHeaderBytes + doc.binary.size();
    if (total > largestGlb) {
        return GlbOutcome::tooLarge;
    }
    writeGlb(file, path, json, doc.binary, total);
    return GlbOutcome::written;
}

}  // namespace torvex::gltf
