#pragma once
// The hero's particles and sounds: dust of steps, jump, landing and slide, muzzle flash and ejected
// cases of the two guns in turn, reload, the empty-magazine cue, headshot and death sounds.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/presentation/ClipName.h"

namespace engine {
class ParticleSystem;
class AudioClip;
}  // namespace engine

class PlayerEffectController : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    engine::Weak<engine::ParticleSystem> runParticle, jumpingParticle, landingParticle, slidingParticle;
    engine::Weak<engine::ParticleSystem> shootingLParticle, shootingRParticle, usedBulletLParticle,
        usedBulletRParticle, reloadLParticle, reloadRParticle;
    engine::Weak<engine::GameObject> gunTip;
    bool isLeftGun = true;
    float runVolume = 0.5f;
    Clip runLClip, runRClip;
    float jumpingVolume = 0.5f;
    Clip jumpingClip;
    float landingVolume = 0.5f;
    Clip landingClip;
    float shootingVolume = 0.75f;
    Clip shootingClip;
    float noAmmoVolume = 0.5f;
    Clip noAmmoClip;
    float reloadingVolume = 0.5f;
    Clip reloadingClip;
    float headshootVolume = 0.75f;
    Clip headshootClip;
    float headshootTime = 0.1f;
    float headshootTimeCooldown = 0;
    float dieVolume = 0.75f;
    std::vector<Clip> dieClips;

    void Setup(engine::GameObject* rGun, engine::GameObject* lGun, engine::GameObject* gunTip);
    void RunLeft();
    void RunRight();
    void Jumping();
    void Landing();
    void StartSliding();
    void EndSliding();
    void Shooting();
    void NoAmmo();
    void Reloading();
    void OnHeadShootEnemy();
    void Die();

    void Update() override;
};
