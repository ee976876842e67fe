#include "gltf/materials.h"

#include <cmath>

#include "spiral/color_grading.h"

namespace torvex::gltf {

double roughnessForHighlight(double exponent) {
    return std::sqrt(std::sqrt(2.0 / (exponent + 2.0)));
}

// Phong size 90 for the spheres; POV-Ray's specular roughness r is a
// highlight of exponent 1 / r, 1000 for the cones.
const Finish sphereFinish = {
    .metallic = 1.0, .roughness = roughnessForHighlight(90.0), .ambient = 0.5};
const Finish coneFinish = {
    .metallic = 0.0, .roughness = roughnessForHighlight(1.0 / 0.001), .ambient = 0.3};

double linearFromSrgb(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

namespace {

Double3 linear(const Double3& srgb) {
    return {linearFromSrgb(srgb[0]), linearFromSrgb(srgb[1]), linearFromSrgb(srgb[2])};
}

Double3 times(double factor, const Double3& color) {
    return {factor * color[0], factor * color[1], factor * color[2]};
}

}  // namespace

Material materialFor(const Double3& povColor, const Finish& finish) {
    return {
        .baseColor = linear(povColor),
        // What POV-Ray shows in the shade, ambient times the color, as the
        // picture's value.
        .emissive = linear(times(finish.ambient, povColor)),
        .metallic = finish.metallic,
        .roughness = finish.roughness,
    };
}

std::vector<Double3> levelColors(const SpiralParams& settings) {
    const std::vector<KolorEntry> entries =
        gradeKolors(settings.levels, {settings.outerRgbf, {}}, {settings.middleRgbf, {}},
                    {settings.innerRgbf, {}});
    std::vector<Double3> colors;
    colors.reserve(static_cast<std::size_t>(settings.levels));
    for (int level = 0; level < settings.levels; ++level) {
        colors.push_back(entries[static_cast<std::size_t>(level)].rgb);
    }
    return colors;
}

}  // namespace torvex::gltf
