/*
 * Allocates corner arrays; a count below one still yields one record, so zeroing the first stays
 * in bounds.
 */
#include "spiral/vector4.h"

#include "base/allocation.h"

namespace torvex {

std::unique_ptr<Vector4[]> allocVectors(int n) {
    const auto count = static_cast<std::size_t>(n > 1 ? n : 1);
    auto vectors = allocRecords<Vector4>(count, "Unable to allocate memory for vector structure");
    vectors[0] = Vector4{0.0, 0.0, 0.0, 0.0};
    return vectors;
}

}  // namespace torvex
