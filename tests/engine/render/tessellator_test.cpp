// Tessellation covers exactly the shapes' areas (hard edges, unit transform).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Tessellator.h"

using namespace engine;

namespace {
const Transform::Affine kIdentity{};

float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) / 2;
}

// Chords cut a little off every curve: within one percent.
void ExpectArea(float got, float want) {
    EXPECT_LE(got, want * 1.0001f);
    EXPECT_GE(got, want * 0.99f);
}

struct Tess : ::testing::Test {
    Tessellator tess;
    Mesh mesh;
    Tess() {
        tess.feather = 0;
        tess.tolerance = 0.001f;
    }
    float Fill(const VectorShape& s, const Transform::Affine& m = kIdentity) {
        mesh.Clear();
        tess.AddShape(s, m, Color::White(), mesh);
        return mesh.Area();
    }
};
}  // namespace

TEST_F(Tess, ConcavePolygonsAreCoveredExactlyInEitherWinding) {
    const std::vector<std::vector<Vector2>> polygons = {
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},                           // L
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},           // U
        {{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}},           // four-pointed star
        {{0, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}},                   // repeated and collinear points
    };
    for (std::vector<Vector2> p : polygons) {
        VectorShape s;
        s.points = p;
        EXPECT_NEAR(Fill(s), PolygonArea(p), 1e-4);
        std::reverse(s.points.begin(), s.points.end());
        EXPECT_NEAR(Fill(s), PolygonArea(p), 1e-4);
        // No triangle is turned over, and none lies outside (the sum would be too big otherwise).
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                          c = mesh.vertices[mesh.indices[i + 2]].position;
            EXPECT_GT(std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), 0);
        }
    }
}

TEST_F(Tess, CurvedShapesConvergeOnTheirAreasUnderTransforms) {
    VectorShape circle;
    circle.kind = ShapeKind::Circle;
    circle.radius = 2;
    ExpectArea(Fill(circle), kPi * 4);

    VectorShape ellipse;
    ellipse.kind = ShapeKind::Ellipse;
    ellipse.size = {4, 2};
    ExpectArea(Fill(ellipse), kPi * 2 * 1);

    VectorShape rounded;
    rounded.kind = ShapeKind::RoundedRect;
    rounded.size = {4, 2};
    rounded.cornerRadius = 0.5f;
    ExpectArea(Fill(rounded), 8 - (4 - kPi) * 0.25f);

    VectorShape capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.points = {{0, 0}, {3, 4}};
    capsule.radius = 1;
    ExpectArea(Fill(capsule), 5 * 2 + kPi);

    // Scaled by 3 and mirrored (as a figure facing left): nine times the area.
    const Transform::Affine mirrored{-3, 0, 0, 3, 10, 0};
    ExpectArea(Fill(circle, mirrored), 9 * kPi * 4);
}

TEST_F(Tess, StrokesCoverLengthTimesWidthAndJoinWithoutGaps) {
    Mesh m;
    const Vector2 straight[] = {{0, 0}, {10, 0}};
    const float w = 2;
    const Color c = Color::White();
    tess.AddStroke(straight, std::span(&w, 1), std::span(&c, 1), false, m);
    EXPECT_NEAR(m.Area(), 20, 1e-3);

    // A right-angle corner: two 10 x 2 arms with their mitred square, 10*2 + 10*2 (overlap counted once by the miter).
    m.Clear();
    const Vector2 corner[] = {{0, 0}, {10, 0}, {10, 10}};
    tess.AddStroke(corner, std::span(&w, 1), std::span(&c, 1), false, m);
    EXPECT_NEAR(m.Area(), 40, 1e-3);

    // A closed square outline of side 10: the ring from 1 inside to 1 outside.
    m.Clear();
    const Vector2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    tess.AddStroke(square, std::span(&w, 1), std::span(&c, 1), true, m);
    EXPECT_NEAR(m.Area(), 12 * 12 - 8 * 8, 1e-2);

    // A hairpin turns into a bevel: no miter shooting far past the turn.
    m.Clear();
    const Vector2 hairpin[] = {{0, 0}, {10, 0}, {0, 1}};
    tess.AddStroke(hairpin, std::span(&w, 1), std::span(&c, 1), false, m);
    for (const Vertex& v : m.vertices) EXPECT_LT(v.position.x, 12.5f);
}

TEST_F(Tess, GradientsAndRimsColourTheVertices) {
    VectorShape s;
    s.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    s.color = Color::Black();
    s.gradient = true;
    s.gradientTo = Color::White();
    s.gradientAngle = 90;  // bottom to top
    Fill(s);
    for (const Vertex& v : mesh.vertices) EXPECT_EQ(v.color.r, v.position.y > 0.5f ? 255 : 0);

    tess.feather = 1;
    s.gradient = false;
    s.color = Color::White();
    mesh.Clear();
    tess.AddShape(s, {100, 0, 0, 100, 0, 0}, Color::White(), mesh);
    int rim = 0;
    for (const Vertex& v : mesh.vertices)
        if (v.color.a == 0) {
            ++rim;
            EXPECT_TRUE(v.position.x < 0 || v.position.x > 100 || v.position.y < 0 || v.position.y > 100);
        }
    EXPECT_EQ(rim, 4);
}
