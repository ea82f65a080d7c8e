#pragma once
// A challenge enemy's sounds: the pain of a hit (at most one per `hitTime` of game time) and its death.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace Ricolet {

class EnemyEffectController : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    std::vector<Clip> hitClips;
    float hitVolume = 0.75f;
    std::vector<Clip> dieClips;
    float dieVolume = 0.75f;
    float hitTime = 0.15f;
    float hitTimeCooldown = 0;

    // Fills the clips the scene left empty from the game's enemy sounds.
    void OnStart();
    void Hit();
    void Die();
    void Update() override;
};

}  // namespace Ricolet
