// File names of the scene files, shared by both formats.
#pragma once

#include <string_view>

#include "base/allocation.h"

namespace torvex {

// "%s<extension>" with fileName.
std::string_view setupNameWith(TextBuffer& nameBuffer, std::string_view extension);

// fileName, the frame number with at least three digits (leading zeros up
// to 999, the plain number from 1000 on), then the extension.
std::string_view frameNameWith(TextBuffer& nameBuffer, int frame, std::string_view extension);

}  // namespace torvex
