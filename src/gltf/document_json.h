// The JSON chunk of the file: the whole glTF document but the binary data.
#pragma once

#include <string>

#include "gltf/document.h"

namespace torvex::gltf {

std::string documentJson(const Document& doc);

}  // namespace torvex::gltf
