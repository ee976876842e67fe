// A corner of the spiral: x, y and z, and w, which is carried along and
// takes part in no computation.
#pragma once

namespace torvex {

struct Vector4 {
    double x, y, z, w;
};

}  // namespace torvex
