// One material for the spheres and one for the cones of each level, in the
// level's color from the setup file's grading, with POV-Ray's two finishes
// carried over to glTF's metallic-roughness model.
#pragma once

#include <vector>

#include "gltf/vector_types.h"
#include "spiral/params.h"

namespace torvex::gltf {

struct Finish {
    double metallic;
    double roughness;
    // POV-Ray's ambient: the part of its color an element shows without
    // light, which glTF gives as emission.
    double ambient;
};

// The spheres' finish (metallic, reflection 0.96, phong 1 of size 90) is a
// metal; the cones' (specular 0.8, roughness 0.001, no reflection) a
// smooth dielectric.  The roughness gives a highlight of the size of
// POV-Ray's (roughnessForHighlight).
extern const Finish sphereFinish;
extern const Finish coneFinish;

// glTF's roughness whose highlight is about as wide as a Phong or Blinn
// highlight of that exponent: GGX's alpha = sqrt(2 / (n + 2)) and
// roughness = sqrt(alpha).
double roughnessForHighlight(double exponent);

struct Material {
    Double3 baseColor;  // linear
    Double3 emissive;   // linear
    double metallic;
    double roughness;
};

// POV-Ray reads these version-2 scenes without gamma: the numbers of a
// color are the picture's own, sRGB.  glTF's colors are linear.
double linearFromSrgb(double value);

Material materialFor(const Double3& povColor, const Finish& finish);

// The colors of the levels, from the outermost, as the setup file's Kolor
// entries give them.
std::vector<Double3> levelColors(const SpiralParams& settings);

}  // namespace torvex::gltf
