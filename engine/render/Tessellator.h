#pragma once
// Turns vector shapes and thick lines into triangles. Output coordinates are whatever `toOutput` maps to
// (the render system passes world -> window pixels), so curve detail and the soft rim are sized in pixels.
// Buffers are kept between calls: in steady state nothing is allocated.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c);
};

struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// Indexed triangles.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() { vertices.clear(); indices.clear(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Sum of the triangles' areas (tests, coverage checks).
    float Area() const;
};

// Axis-aligned bounds of a shape in its own units (outline and line width included).
Rect ShapeBounds(const VectorShape& shape);
// Bounds of `local` after `m`.
Rect TransformRect(const Transform::Affine& m, Rect local);
// Whether two rectangles share a point, edges included (inline: the draw asks it for every live
// renderer and camera).
inline bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

class Tessellator {
public:
    float feather = 1.0f;     // width of the soft rim in output units; 0 gives hard edges
    float tolerance = 0.25f;  // largest gap between a curve and its chords, in output units

    // A filled shape with its gradient and outline (a Polyline kind is stroked), colours times `tint`.
    void AddShape(const VectorShape& shape, const Transform::Affine& toOutput, Color tint, Mesh& out);

    // A thick line through `points` (output units) with a width and a colour per point (or one of each
    // for all); mitred joins that turn into bevels at sharp corners.
    void AddStroke(std::span<const Vector2> points, std::span<const float> widths, std::span<const Color> colours,
                   bool closed, Mesh& out);

    // A textured quad: corners in output units (bottom-left, bottom-right, top-right, top-left) and their uvs.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint, Mesh& out);

    // A simple polygon (concave allowed, either winding) by ear clipping, no rim. Triangles index `points`.
    void Triangulate(std::span<const Vector2> points, std::vector<int>& triangles);

private:
    int Segments(float radiusOut) const;
    void BuildContour(const VectorShape& shape, float scale);
    void FillContour(bool convex, Mesh& out);

    struct StrokePair {
        Vector2 left, right;        // edge vertices
        Vector2 leftDir, rightDir;  // outward directions of the rim
        Color32 color, rim;
    };
    std::vector<Vector2> local_;    // contour in shape units
    std::vector<Vector2> contour_;  // the same in output units
    std::vector<Color> colours_;
    std::vector<float> widths_;
    std::vector<Vector2> normals_;
    std::vector<int> ring_;
    std::vector<int> triangles_;
    std::vector<StrokePair> pairs_;
};

}  // namespace engine
