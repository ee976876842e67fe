#include "gltf/primitives.h"

#include <algorithm>
#include <cmath>

#include "spiral/geometry.h"

namespace torvex::gltf {

namespace {

// The angle of point j around a ring; the last point closes the ring on
// the first, at exactly the same place.
double aroundAngle(int j) {
    return 2.0 * pi * (j % roundSegments) / roundSegments;
}

Float3 scaled(double r, double x, double y, double z) {
    return {static_cast<float>(r * x), static_cast<float>(r * y), static_cast<float>(r * z)};
}

Float3 direction(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

std::uint16_t index(std::size_t i) {
    return static_cast<std::uint16_t>(i);
}

void addTriangle(TriangleMesh& mesh, std::size_t a, std::size_t b, std::size_t c) {
    mesh.indices.insert(mesh.indices.end(), {index(a), index(b), index(c)});
}

// A closed ring of roundSegments + 1 points (the last on the first, for
// the seam), its normals given by normalAt(angle).
template <typename Normal>
std::size_t addRing(TriangleMesh& mesh, double radius, double y, Normal normalAt) {
    const std::size_t first = mesh.positions.size();
    for (int j = 0; j <= roundSegments; ++j) {
        const double a = aroundAngle(j);
        mesh.positions.push_back(scaled(1.0, radius * std::sin(a), y, radius * std::cos(a)));
        mesh.normals.push_back(normalAt(a));
    }
    return first;
}

// A flat disc at height y facing up (+y) or down.
void addCap(TriangleMesh& mesh, double radius, double y, bool up) {
    const float ny = up ? 1.0f : -1.0f;
    const std::size_t centre = mesh.positions.size();
    mesh.positions.push_back(direction(0.0, y, 0.0));
    mesh.normals.push_back({0.0f, ny, 0.0f});
    const std::size_t ring = addRing(mesh, radius, y, [ny](double) {
        return Float3{0.0f, ny, 0.0f};
    });
    for (int j = 0; j < roundSegments; ++j) {
        // Around +y the ring's angle runs counter-clockwise seen from above.
        if (up) {
            addTriangle(mesh, centre, ring + j, ring + j + 1);
        } else {
            addTriangle(mesh, centre, ring + j + 1, ring + j);
        }
    }
}

}  // namespace

TriangleMesh sphereMesh(double radius) {
    TriangleMesh mesh;
    // Ring i at polar angle pi * i / sphereRings from +y; point j at
    // azimuth 2 pi j / roundSegments from +z toward +x.
    for (int i = 0; i <= sphereRings; ++i) {
        const double polar = pi * i / sphereRings;
        // The poles are single points: sin(pi) is not quite zero.
        const bool pole = i == 0 || i == sphereRings;
        const double across = pole ? 0.0 : std::sin(polar);
        for (int j = 0; j <= roundSegments; ++j) {
            const double a = aroundAngle(j);
            const double x = across * std::sin(a);
            const double y = pole ? (i == 0 ? 1.0 : -1.0) : std::cos(polar);
            const double z = across * std::cos(a);
            mesh.positions.push_back(scaled(radius, x, y, z));
            mesh.normals.push_back(direction(x, y, z));
        }
    }
    const std::size_t row = roundSegments + 1;
    for (int i = 0; i < sphereRings; ++i) {
        for (int j = 0; j < roundSegments; ++j) {
            const std::size_t upperLeft = i * row + j;
            const std::size_t lowerLeft = upperLeft + row;
            // The rings at the poles are single points: one triangle there.
            if (i != 0) {
                addTriangle(mesh, upperLeft, lowerLeft, upperLeft + 1);
            }
            if (i != sphereRings - 1) {
                addTriangle(mesh, upperLeft + 1, lowerLeft, lowerLeft + 1);
            }
        }
    }
    return mesh;
}

TriangleMesh cylinderMesh(double radius) {
    TriangleMesh mesh;
    const auto outward = [](double a) { return direction(std::sin(a), 0.0, std::cos(a)); };
    const std::size_t bottom = addRing(mesh, radius, 0.0, outward);
    const std::size_t top = addRing(mesh, radius, 1.0, outward);
    for (int j = 0; j < roundSegments; ++j) {
        addTriangle(mesh, bottom + j, bottom + j + 1, top + j);
        addTriangle(mesh, top + j, bottom + j + 1, top + j + 1);
    }
    addCap(mesh, radius, 0.0, false);
    addCap(mesh, radius, 1.0, true);
    return mesh;
}

Bounds boundsOf(const std::vector<Float3>& points) {
    Bounds bounds{points.front(), points.front()};
    for (const Float3& p : points) {
        for (std::size_t k = 0; k < 3; ++k) {
            bounds.min[k] = std::min(bounds.min[k], p[k]);
            bounds.max[k] = std::max(bounds.max[k], p[k]);
        }
    }
    return bounds;
}

}  // namespace torvex::gltf
