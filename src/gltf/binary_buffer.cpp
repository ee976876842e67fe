#include "gltf/binary_buffer.h"

namespace torvex::gltf {

namespace {

constexpr char zeros[4] = {};

}  // namespace

std::size_t BinaryBuffer::addBytes(const char* data, std::size_t count) {
    const std::size_t offset = size_;
    pieces_.emplace_back(data, count);
    size_ += count;
    if (const std::size_t over = size_ % 4; over != 0) {
        pieces_.emplace_back(zeros, 4 - over);
        size_ += 4 - over;
    }
    return offset;
}

}  // namespace torvex::gltf
