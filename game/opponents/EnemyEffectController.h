#pragma once
// An enemy's muzzle flashes and sounds: shots, death, and the boss's pain (at most one per bossHitTime).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

class EnemyEffectController : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    bool isBoss = false;
    engine::Weak<engine::ParticleSystem> shootLParticle, shootRParticle;
    bool isLeft = false;  // the flash to use next; the right one first
    float shootingVolume = 0.5f;
    Clip shootingClip;
    float dieVolume = 0.75f;
    std::vector<Clip> dieClips;
    float bossHitVolume = 0.75f;
    std::vector<Clip> bossHitClips;
    float bossHitTime = 0.15f;  // scaled seconds between two pain sounds
    float bossHitTimeCooldown = 0;

    void OnStart(bool isBoss);
    void Shooting();
    void Die();
    void BossHit();
    void Update() override;
};
