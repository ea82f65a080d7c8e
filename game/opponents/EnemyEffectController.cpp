/*
 * Plays an enemy's flashes and sounds when its other components ask for them. OnStart fills in
 * clips that were left unset, and an effect whose clip or particle is still absent is skipped.
 * Update runs down the pause between the boss's pain sounds.
 */
#include "game/opponents/EnemyEffectController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/AudioManager.h"

namespace {
void PlayOneOf(const std::vector<EnemyEffectController::Clip>& clips, float volume) {
    if (clips.empty()) return;
    // The upper bound is the list's size, so the empty list has to be turned away first.
    const int i = engine::Random::Range(0, static_cast<int>(clips.size()));
    AudioManager::PlayHandle(clips[static_cast<size_t>(i)], AudioType::SFX2D, volume, false);
}


EnemyEffectController::Clip ClipNamed(const char* name) {
    const AudioManager* audio = AudioManager::instance;
    return audio ? audio->audioFilesData.GetClip(name) : nullptr;
}
}  // namespace

void EnemyEffectController::OnStart(bool boss) {
    isBoss = boss;
    // Sounds the scene left unset are the game's enemy sounds; the clip table is loaded by now.
    if (!shootingClip) shootingClip = ClipNamed("EnemyShot");
    // Filled when empty, so clips set in the scene stay and a second OnStart adds no duplicates.
    if (dieClips.empty())
        for (const char* name : {"EnemyDie1", "EnemyDie2", "EnemyDie3"})
            if (Clip c = ClipNamed(name)) dieClips.push_back(std::move(c));
    if (isBoss && bossHitClips.empty())
        for (const char* name : {"BossHit1", "BossHit2"})
            if (Clip c = ClipNamed(name)) bossHitClips.push_back(std::move(c));
}

void EnemyEffectController::Shooting() {
    if (engine::ParticleSystem* flash = (isLeft ? shootLParticle : shootRParticle).get()) flash->Play();
    // The side changes even if this flash is unset, so the two muzzles keep taking turns.
    isLeft = !isLeft;
    if (shootingClip) AudioManager::PlayHandle(shootingClip, AudioType::SFX2D, shootingVolume, false);
}

void EnemyEffectController::Die() { PlayOneOf(dieClips, dieVolume); }

void EnemyEffectController::BossHit() {
    // With bossHitTime at 0.15, a hit 0.1 s after a sound is silent, and one 0.2 s after is heard.
    if (bossHitClips.empty() || bossHitTimeCooldown > 0) return;
    PlayOneOf(bossHitClips, bossHitVolume);
    bossHitTimeCooldown = bossHitTime;
}

void EnemyEffectController::Update() {
    if (isBoss && bossHitTimeCooldown > 0) bossHitTimeCooldown -= engine::Time::deltaTime;
}
