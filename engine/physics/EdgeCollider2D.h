#pragma once
// An open line through `points` (at least two), solid from both sides. Each segment is one piece.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildPieces(std::vector<ColliderPiece>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace engine
