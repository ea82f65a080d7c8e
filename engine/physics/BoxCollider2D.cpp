/*
 * Describes the box as one four-cornered polygon around the offset; a new size reaches the world
 * through ShapeChanged().
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildPieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece p;
    p.kind = ColliderPiece::Kind::Polygon;
    const Vector2 h = size_ * 0.5f, o = offset();
    // Size {2, 1} at offset {3, 0} spans (2, -0.5) to (4, 0.5).
    p.points[0] = o + Vector2{-h.x, -h.y};
    p.points[1] = o + Vector2{h.x, -h.y};
    p.points[2] = o + Vector2{h.x, h.y};
    p.points[3] = o + Vector2{-h.x, h.y};
    p.count = 4;
    out.push_back(p);
}

}  // namespace engine
