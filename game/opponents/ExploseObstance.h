#pragma once
// An explosive tank (collider tagged "Explose"): a player bullet sets it off; the blast reaches the
// enemies and hostages in its radius, never other tanks or the hero.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class ExploseObstance : public engine::Component {
public:
    engine::Transform* trans = nullptr;
    uint32_t targetMask = engine::LayerMask::Everything;
    float radius = 2;  // world units

    void Awake() override;
    void DoExplosion();

private:
    std::vector<engine::Collider2D*> found_;
};
