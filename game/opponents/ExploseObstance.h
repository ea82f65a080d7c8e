#pragma once
// An explosive tank (collider tagged "Explose"): a player bullet sets it off; the blast reaches the
// enemies and hostages in its radius. In the main mode it never reaches other tanks or the hero; in
// a challenge level (`chainReaction`) it arms the tanks it reaches, which go off `delayExplosionTime`
// later, one after another.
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
    bool chainReaction = false;       // set by the challenge level builder
    float delayExplosionTime = 0.05f;  // seconds of game time between a blast and the tanks it reaches
    bool isDelayExplostion = false;    // armed by a neighbour's blast
    float delayExplostionCooldown = 0;

    void Awake() override;
    void Update() override;
    void DoExplosion();
    // Arms this tank: it goes off after `delayExplosionTime` of game time.
    void DoDelayExplostion();

private:
    std::vector<engine::Collider2D*> found_;
};
