#include "gltf/scene_setup.h"

#include <algorithm>
#include <cmath>

#include "spiral/geometry.h"

namespace torvex::gltf {

namespace {

// The setup file's camera: location <0, 0, -550>, direction <0, 0, 2>,
// right <4/3, 0, 0>, up y.  The picture plane lies 2 away and is 4/3
// wide and 1 high.
constexpr double povDirection = 2.0;
constexpr double povRight = 4.0 / 3.0;
constexpr double povUp = 1.0;

// The light sources' positions in POV-Ray's coordinates and their colors.
struct PovLight {
    Double3 location;
    Double3 color;
};
constexpr std::array<PovLight, 3> povLights = {{
    {{280.0, 425.0, -220.0}, {1.0, 1.0, 1.0}},
    {{-130.0, 210.0, -2850.0}, {1.0, 1.0, 1.0}},
    {{330.0, 3810.0, -1850.0}, {0.4, 0.6, 0.6}},
}};

Double3 glTFPoint(const Double3& pov) {
    return {pov[0], pov[1], -pov[2]};
}

}  // namespace

SceneCamera sceneCamera(const SpiralParams& settings) {
    // The farthest a point of the spiral can be from the camera: the
    // outermost corners lie sceneScale from the axis, the last layer
    // layerDepth * (layers - 1) behind the first, and the largest element
    // reaches its radius beyond.
    const double deepest = layerDepth * (std::max<int>(settings.layers, 1) - 1);
    const double reach = std::max(settings.sphereRadius, settings.coneRadius);
    const double farthest = cameraDistance + deepest + sceneScale + reach;
    return {
        .position = glTFPoint({0.0, 0.0, -cameraDistance}),
        .yfov = 2.0 * std::atan((povUp / 2.0) / povDirection),
        .aspectRatio = povRight / povUp,
        .znear = 1.0,
        .zfar = 2.0 * farthest,
    };
}

std::array<PointLight, 3> sceneLights() {
    std::array<PointLight, 3> lights{};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Double3& at = povLights[i].location;
        const double squaredDistance = at[0] * at[0] + at[1] * at[1] + at[2] * at[2];
        // A surface facing a light of intensity I at distance d receives
        // I / d^2 lux, and a white diffuse one then shows 1 / pi of that.
        lights[i] = {glTFPoint(at), povLights[i].color, pi * squaredDistance};
    }
    return lights;
}

}  // namespace torvex::gltf
