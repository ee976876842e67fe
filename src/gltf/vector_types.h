// The small vectors of the glTF document: floats as the binary chunk holds
// them, doubles for the numbers of its text.
#pragma once

#include <array>

namespace torvex::gltf {

using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;
using Double3 = std::array<double, 3>;

}  // namespace torvex::gltf
