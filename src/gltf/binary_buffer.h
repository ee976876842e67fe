// The binary chunk of a glTF file, gathered as pieces of memory that stay
// where they are until the file is written: each starts on a multiple of
// four bytes, as glTF's accessors need.
#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace torvex::gltf {

// glTF's numbers are little-endian, and are written as this machine holds
// them.
static_assert(std::endian::native == std::endian::little);

// Bytes padded to the multiple of four that glTF's chunks and the pieces
// of the binary chunk take.
constexpr std::size_t paddedToFour(std::size_t bytes) {
    return (bytes + 3) / 4 * 4;
}

class BinaryBuffer {
  public:
    // Adds the bytes, which must stay alive and unchanged until written;
    // returns their offset.
    template <typename T>
    std::size_t add(std::span<const T> data) {
        return addBytes(reinterpret_cast<const char*>(data.data()), data.size_bytes());
    }

    std::size_t size() const { return size_; }
    // The pieces in order, the padding among them.
    const std::vector<std::string_view>& pieces() const { return pieces_; }

  private:
    std::size_t addBytes(const char* data, std::size_t count);

    std::vector<std::string_view> pieces_;
    std::size_t size_ = 0;
};

}  // namespace torvex::gltf
