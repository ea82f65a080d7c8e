#pragma once
// A circle of `radius` around the offset. A non-uniform scale uses its larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildPieces(std::vector<ColliderPiece>& out) const override;

private:
    float radius_;
};

}  // namespace engine
