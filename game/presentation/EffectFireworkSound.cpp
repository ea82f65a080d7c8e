/*
 * Turns changes in a particle count into firework sounds. StartListening records the count, Update
 * compares and plays, and ResetSound ends it.
 */
#include "game/presentation/EffectFireworkSound.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraShake.h"

namespace {
constexpr float kBurstShakeMagnitude = 0.05f;
constexpr float kBurstShakeDuration = 0.05f;

ClipName AnyOf(const std::array<ClipName, 3>& clips) {
    // Relies on the integer Range leaving out its upper bound: 3 clips give indexes 0 to 2.
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void EffectFireworkSound::ResetSound() {
    isPlaying = false;
    lastParticleCount = 0;
}

void EffectFireworkSound::StartListening() {
    // Starting from the present count keeps particles already out from sounding as new rockets.
    lastParticleCount = fireworkParticle ? fireworkParticle->particleCount() : 0;
    isPlaying = true;
}

void EffectFireworkSound::Update() {
    if (!isPlaying || !fireworkParticle) return;
    const int n = fireworkParticle->particleCount();
    if (n > lastParticleCount) {
        for (int i = lastParticleCount; i < n; ++i) AudioManager::PlayHandle(AnyOf(fireworkFireClipNames), 1);
    } else if (n < lastParticleCount) {
        for (int i = n; i < lastParticleCount; ++i) AudioManager::PlayHandle(AnyOf(fireworkExplosionClipNames), 1);
        // Going from 5 to 2 plays three explosions but asks for one shake.
        CameraShake::ShakeHandle(kBurstShakeMagnitude, kBurstShakeDuration);
    }
    lastParticleCount = n;
}
