/*
 * Keeps views of the caller's bytes rather than copies, and fills up with zeros until the running
 * size is a multiple of four.
 */
#include "gltf/binary_buffer.h"

namespace torvex::gltf {

namespace {

constexpr char zeros[4] = {};

}  // namespace

std::size_t BinaryBuffer::addBytes(const char* data, std::size_t count) {
    const std::size_t offset = size_;
    pieces_.emplace_back(data, count);
    size_ += count;
    // A piece of 13 bytes gets 3 zeros, one of 16 gets none.
    if (const std::size_t padding = paddedToFour(size_) - size_; padding != 0) {
        pieces_.emplace_back(zeros, padding);
        size_ += padding;
    }
    return offset;
}

}  // namespace torvex::gltf
