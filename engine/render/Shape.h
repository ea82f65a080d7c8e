#pragma once
// Vector shapes: what our generated art is made of. Sprites, skeleton attachments and interface
// images are drawn from these; a renderer tessellates them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

enum class ShapeKind {
    Polygon,      // `points`, in order (convex or simple concave)
    Circle,       // `center`, `radius`
    Ellipse,      // `center`, `size` = full width and height
    RoundedRect,  // `center`, `size`, `cornerRadius`
    Capsule,      // from points[0] to points[1], `radius`
    Polyline,     // open line through `points`, `lineWidth`
};

struct VectorShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vector2> points;
    Vector2 center{};
    float radius = 0.5f;
    Vector2 size{1, 1};
    float cornerRadius = 0;
    float lineWidth = 0.05f;

    Color color = Color::White();
    // A linear gradient from `color` to `gradientTo` along `gradientAngle` degrees (0 = left to right).
    bool gradient = false;
    Color gradientTo = Color::White();
    float gradientAngle = 90;
    // Outline drawn over the fill when width > 0.
    Color outline = Color::Black();
    float outlineWidth = 0;
};

// Where shapes go to be drawn: the renderer's frame list, or a test that records them.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    // `toWorld` places the shape; `tint` multiplies its colours; higher `order` draws later.
    virtual void DrawShape(const VectorShape& shape, const Transform::Affine& toWorld, Color tint, int order) = 0;
};

}  // namespace engine
