// The shapes of POV-Ray scene files as torvex make writes them, read back:
// the setup file's camera and radii, and each frame's spheres and cones.
// The render frames the spiral with them and explains a camera that POV-Ray
// finds inside one of them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace torvex::cli {

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The perspective camera: where it stands and where it looks, the
// direction vector's length (the distance of the picture plane) and the
// right and up vectors' lengths (the plane's width and height).
struct SceneCamera {
    Point3 location;
    Point3 lookAt;
    double direction = 0.0;
    double right = 0.0;
    double up = 0.0;
};

struct SetupShapes {
    // Only a camera that stands on the z axis and looks along it, with y
    // up, as torvex make writes it; nothing for any other.
    std::optional<SceneCamera> camera;
    double sphereRadius = 0.0;  // RAD1
    double coneRadius = 0.0;    // RAD2
    double layerDepth = 0.0;    // DPT
};

// A cone of the scene files has equal radii at both ends: a closed cylinder.
struct Shape {
    enum class Kind { sphere, cone } kind = Kind::sphere;
    Point3 from;  // a sphere's centre
    Point3 to;    // a cone's other end
    double radius = 0.0;
};

// Where the last camera of a file stands (a setup file's, or a view's);
// nothing when it has none.
std::optional<Point3> cameraLocation(const std::string& file);

// Reads the setup file; the empty text, or what it lacks.
std::string readSetupShapes(const std::string& setupFile, SetupShapes& shapes);

// Calls take for each sphere and cone of the frame file.  Returns the empty
// text, or the line it could not read.
std::string readFrameShapes(const std::string& frameFile, const SetupShapes& setup,
                            const std::function<void(const Shape&)>& take);

// Whether the point lies inside the shape (not on its surface).
bool contains(const Shape& shape, const Point3& point);

// The most of a * p over the points p of the shape (its support function).
double farthestAlong(const Shape& shape, const Point3& a);

}  // namespace torvex::cli
