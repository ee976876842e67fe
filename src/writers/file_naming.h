// File names of the scene files, shared by both formats.
#pragma once

#include <string_view>

#include "base/allocation.h"

namespace torvex {

// baseName, then the extension.
std::string_view setupNameWith(TextBuffer& nameBuffer, std::string_view baseName,
                               std::string_view extension);

// baseName, the frame number with at least three digits (leading zeros up
// to 999, the plain number from 1000 on), then the extension.
std::string_view frameNameWith(TextBuffer& nameBuffer, std::string_view baseName, int frame,
                               std::string_view extension);

}  // namespace torvex
