// The shared sphere and cylinder: closed surfaces whose triangles all face
// outward (viewers cull the back faces), with unit normals that point out.
#include "gltf/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace torvex::gltf {
namespace {

using Point = std::array<double, 3>;

Point widened(const Float3& p) {
    return {p[0], p[1], p[2]};
}

Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Outward from the shape at a point of a face.
using Outward = std::function<Point(const Point&)>;
// Whether a unit normal points straight out of the shape at its point.
using NormalCheck = std::function<bool(const Point& position, const Point& normal)>;

bool along(const Point& normal, const Point& direction) {
    return std::abs(dot(normal, direction) / std::sqrt(dot(direction, direction)) - 1.0) < 1e-6;
}

void expectClosedAndOutward(const TriangleMesh& mesh, const Outward& outward,
                            const NormalCheck& normalFits) {
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Point n = widened(mesh.normals[i]);
        EXPECT_NEAR(dot(n, n), 1.0, 1e-6) << "normal " << i;
        EXPECT_TRUE(normalFits(widened(mesh.positions[i]), n)) << "normal " << i;
    }
    // Each edge a triangle goes along, counted by its two end points: on a
    // closed surface whose triangles turn the same way, every edge is gone
    // along once each way.
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Point a = widened(mesh.positions[mesh.indices[t]]);
        const Point b = widened(mesh.positions[mesh.indices[t + 1]]);
        const Point c = widened(mesh.positions[mesh.indices[t + 2]]);
        const Point face = cross(minus(b, a), minus(c, a));
        const Point centre = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                              (a[2] + b[2] + c[2]) / 3};
        EXPECT_GT(dot(face, outward(centre)), 0.0) << "triangle " << t / 3 << " faces inward";
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        const auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or doubled edge";
    }
}

TEST(Primitives, TheSphereIsClosedAndFacesOutward) {
    const double radius = 2.5;
    const TriangleMesh sphere = sphereMesh(radius);
    const auto fromCentre = [](const Point& p) { return p; };
    expectClosedAndOutward(sphere, fromCentre,
                           [](const Point& p, const Point& n) { return along(n, p); });
    for (const Float3& p : sphere.positions) {
        EXPECT_NEAR(std::sqrt(dot(widened(p), widened(p))), radius, 1e-5);
    }
    const Bounds bounds = boundsOf(sphere.positions);
    EXPECT_FLOAT_EQ(bounds.max[1], 2.5f);
    EXPECT_FLOAT_EQ(bounds.min[1], -2.5f);
}

TEST(Primitives, TheCylinderStandsOnTheOriginOneUnitHighAndIsClosed) {
    const TriangleMesh cylinder = cylinderMesh(0.75);
    // A face of a cap lies in its plane; the side's lie between them.
    const auto outward = [](const Point& p) -> Point {
        if (p[1] == 0.0 || p[1] == 1.0) {
            return {0.0, p[1] == 0.0 ? -1.0 : 1.0, 0.0};
        }
        return {p[0], 0.0, p[2]};
    };
    // A point of a rim is the side's or its cap's, with that one's normal.
    const auto normalFits = [](const Point& p, const Point& n) {
        if (n[1] != 0.0) {
            return n[1] == (p[1] == 0.0 ? -1.0 : 1.0) && (p[1] == 0.0 || p[1] == 1.0);
        }
        return along(n, {p[0], 0.0, p[2]});
    };
    expectClosedAndOutward(cylinder, outward, normalFits);
    const Bounds bounds = boundsOf(cylinder.positions);
    EXPECT_EQ(bounds.min[1], 0.0f);
    EXPECT_EQ(bounds.max[1], 1.0f);
    EXPECT_FLOAT_EQ(bounds.max[0], 0.75f);
}

}  // namespace
}  // namespace torvex::gltf
