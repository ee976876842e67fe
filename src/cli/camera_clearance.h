// Whether a sphere or cone of a run holds the camera of the setup files.
//
// POV-Ray refuses every frame whose camera is inside one of its shapes
// ("A POV-Ray internal nesting limit was reached"), and the menu takes radii
// that large, so torvex make warns.  The camera stands cameraDistance in
// front of the spiral's layer 0 on its axis, and the layers behind lie
// farther from it, so only a shape of layer 0 can hold it, and only with a
// radius beyond that distance.
#pragma once

#include <optional>

#include "spiral/params.h"

namespace torvex::cli {

struct CameraInside {
    int frame;
    bool sphere;  // else a cone
    double radius;
};

// The first frame of the run and the shape of it that holds the camera, as
// the scene files print the shapes; nothing when none does.
std::optional<CameraInside> shapeAroundTheCamera(const SpiralParams& params);

}  // namespace torvex::cli
