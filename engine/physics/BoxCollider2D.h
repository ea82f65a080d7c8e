#pragma once
// A box of `size` (full width and height) centred on the offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vector2 size = {1, 1}) : size_(size) {}
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildPieces(std::vector<ColliderPiece>& out) const override;

private:
    Vector2 size_;
};

}  // namespace engine
