/*
 * Each function starts from a default VectorShape and fills in only what its kind needs, so
 * gradient, outline and the other fields keep their defaults until the caller sets them on the
 * returned value.
 */
#pragma once
// Short constructors of the vector shapes, for the tools and code that author art.
#include <utility>
#include <vector>

#include "engine/render/Shape.h"

namespace engine::shapes {

inline VectorShape Poly(std::vector<Vector2> pts, Color c) {
    VectorShape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(pts);
    s.color = c;
    return s;
}
inline VectorShape Circle(Vector2 c, float r, Color col) {
    VectorShape s;
    s.kind = ShapeKind::Circle;
    s.center = c;
    s.radius = r;
    s.color = col;
    return s;
}
// `size` is the full width and height, not the radii: {4, 2} reaches 2 units to each side of the
// centre.
inline VectorShape Ellipse(Vector2 c, Vector2 size, Color col) {
    VectorShape s;
    s.kind = ShapeKind::Ellipse;
    s.center = c;
    s.size = size;
    s.color = col;
    return s;
}
// A rounded rectangle centred on `c`.
inline VectorShape Box(Vector2 c, Vector2 size, float corner, Color col) {
    VectorShape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = c;
    s.size = size;
    s.cornerRadius = corner;
    s.color = col;
    return s;
}
inline VectorShape Capsule(Vector2 a, Vector2 b, float r, Color col) {
    VectorShape s;
    s.kind = ShapeKind::Capsule;
    s.points = {a, b};
    s.radius = r;
    s.color = col;
    return s;
}
// The width goes to lineWidth, which ShapeBounds and AddShape read for a Polyline in place of
// outlineWidth.
inline VectorShape Line(std::vector<Vector2> pts, float width, Color col) {
    VectorShape s;
    s.kind = ShapeKind::Polyline;
    s.points = std::move(pts);
    s.lineWidth = width;
    s.color = col;
    return s;
}

}  // namespace engine::shapes
