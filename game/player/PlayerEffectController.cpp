/*
 * Turns calls about the hero's actions into particle bursts and 2D sounds. Setup points the gun
 * particle references at the equipped pair, and Shooting then flips isLeftGun so the two guns take
 * turns. Shot and reload sounds ask the audio table for the weapon's own clip first and fall back
 * to the clip held here. A missing particle system or clip just stays silent, and Update only runs
 * down the headshot cooldown.
 */
#include "game/player/PlayerEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectNoAmmo.h"
#include "game/presentation/UIEffectManager.h"
#include "game/player/PlayerController.h"

namespace {
void Play(const PlayerEffectController::Clip& clip, float volume) {
    if (clip) AudioManager::PlayHandle(clip, AudioType::SFX2D, volume, false);
}
void Play(engine::ParticleSystem* particles) {
    if (particles) particles->Play();
}
// A clip of the equipped weapon by its name in the clip list; null when it has none.
PlayerEffectController::Clip WeaponClip(const std::string& name) {
    if (name.empty() || !AudioManager::instance) return nullptr;
    return AudioManager::instance->audioFilesData.GetClip(name);
}
engine::ParticleSystem* SystemOf(engine::GameObject* gun, int child) {
    if (!gun) return nullptr;
    engine::Transform* c = gun->transform().GetChild(child);
    return c ? c->gameObject().GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}
// Gates the footsteps alone, so no step dust or sound appears before play starts or once the
// ending runs.
bool Playing() {
    const GameController* game = GameController::instance.get();
    return game && game->isPlaying && !game->isEnding;
}
}  // namespace

// The child order of a gun object is a contract: 0 shooting, 1 used bullet, 2 reload. A null gun
// clears that hand's three references, and later plays on them do nothing.
void PlayerEffectController::Setup(engine::GameObject* rGun, engine::GameObject* lGun, engine::GameObject* tip) {
    gunTip = tip;
    shootingLParticle = SystemOf(lGun, 0);
    usedBulletLParticle = SystemOf(lGun, 1);
    reloadLParticle = SystemOf(lGun, 2);
    shootingRParticle = SystemOf(rGun, 0);
    usedBulletRParticle = SystemOf(rGun, 1);
    reloadRParticle = SystemOf(rGun, 2);
}

void PlayerEffectController::RunLeft() {
    if (!Playing()) return;
    Play(runParticle.get());
    Play(runLClip, runVolume);
}

void PlayerEffectController::RunRight() {
    if (!Playing()) return;
    Play(runParticle.get());
    Play(runRClip, runVolume);
}

void PlayerEffectController::Jumping() {
    Play(jumpingParticle.get());
    Play(jumpingClip, jumpingVolume);
}

void PlayerEffectController::Landing() {
    Play(landingParticle.get());
    Play(landingClip, landingVolume);
}

void PlayerEffectController::StartSliding() { Play(slidingParticle.get()); }

void PlayerEffectController::EndSliding() {
    if (engine::ParticleSystem* p = slidingParticle.get()) p->Stop();
}

void PlayerEffectController::Shooting() {
    Play(isLeftGun ? shootingLParticle.get() : shootingRParticle.get());
    Play(isLeftGun ? usedBulletLParticle.get() : usedBulletRParticle.get());
    // Flipped only after both particles are picked, so flash and case come from the same gun.
    // Starting from true, the calls go left, right, left.
    isLeftGun = !isLeftGun;
    const PlayerController* hero = PlayerController::instance.get();
    Clip clip = hero ? WeaponClip(hero->weaponInfo.shootingClip) : nullptr;
    Play(clip ? clip : shootingClip, shootingVolume);
}

void PlayerEffectController::NoAmmo() {
    if (UIEffectManager* ui = UIEffectManager::instance.get()) {
        if (EffectNoAmmo* popup = ui->GetEffectNoAmmo()) {
            engine::GameObject* tip = gunTip.get();
            // Without a gun tip the popup appears at the hero's own position.
            popup->Setup(tip ? tip->transform().position() : transform().position());
            popup->DoEffect();
        }
    }
    Play(noAmmoClip, noAmmoVolume);
}

void PlayerEffectController::Reloading() {
    Play(reloadLParticle.get());
    Play(reloadRParticle.get());
    const PlayerController* hero = PlayerController::instance.get();
    if (Clip clip = hero ? WeaponClip(hero->weaponInfo.reloadingClip) : nullptr) {
        Play(clip, shootingVolume);
    } else {
        Play(reloadingClip, reloadingVolume);
    }
}

void PlayerEffectController::OnHeadShootEnemy() {
    // A headshot inside the cooldown is dropped and does not extend it: with 0.1 s, a second hit
    // 0.05 s later makes no sound.
    if (headshootTimeCooldown > 0) return;
    Play(headshootClip, headshootVolume);
    headshootTimeCooldown = headshootTime;
}

void PlayerEffectController::Die() {
    // An empty list has no index to draw, so it must leave before the random pick.
    if (dieClips.empty()) return;
    Play(dieClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dieClips.size())))], dieVolume);
}

void PlayerEffectController::Update() {
    if (headshootTimeCooldown > 0) headshootTimeCooldown -= engine::Time::deltaTime;
}
