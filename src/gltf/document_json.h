// The JSON chunk of the file: the whole glTF document but the binary data.
#pragma once

#include <string>

#include "gltf/document.h"

namespace torvex::gltf {

std::string documentJson(const Document& doc);

// The most bytes documentJson gives for a document of this layout with a
// binary chunk of binaryBytes and a name of nameBytes, found without its
// numbers: each at its widest.
std::size_t documentJsonBytesAtMost(const NodeLayout& nodes, std::size_t binaryBytes,
                                    std::size_t nameBytes);

}  // namespace torvex::gltf
