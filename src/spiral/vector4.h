// A corner of the spiral: x, y and z, and w, which is carried along and
// takes part in no computation.
#pragma once

#include <memory>

namespace torvex {

struct Vector4 {
    double x, y, z, w;
};

// n records (at least one); only the first is initialised (all 0.0).
// Failure ends the program through fatal.
std::unique_ptr<Vector4[]> allocVectors(int n);

}  // namespace torvex
