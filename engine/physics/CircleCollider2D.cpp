/*
 * Describes the circle as one piece centred on the offset; a new radius reaches the world through
 * ShapeChanged().
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece p;
    p.kind = ColliderPiece::Kind::Circle;
    p.center = offset();
    p.radius = radius_;
    out.push_back(p);
}

}  // namespace engine
