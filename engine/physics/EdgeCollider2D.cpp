/*
 * Turns a line of points into two-point edge pieces shifted by the collider's offset, and reports
 * a change when the points are replaced.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildPieces(std::vector<ColliderPiece>& out) const {
    // Three points give two pieces; a single point or none gives no piece.
    for (size_t i = 1; i < points_.size(); ++i) {
        ColliderPiece p;
        p.kind = ColliderPiece::Kind::Edge;
        p.points[0] = points_[i - 1] + offset();
        p.points[1] = points_[i] + offset();
        p.count = 2;
        out.push_back(p);
    }
}

}  // namespace engine
