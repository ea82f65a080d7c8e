/*
 * Starts and stops a set of rocket systems together with the sounds that listen to them. Order
 * matters: the sounds listen before the systems play, and are reset before the systems stop.
 */
#include "game/presentation/EffectFirework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/EffectFireworkSound.h"

void EffectFirework::OnCreate() {
    trans = &transform();
    ResetSounds();
    if (fireworkParticles.empty()) {
        engine::Log::Error("fireworkParticles != null");
        return;
    }
    for (const auto& system : fireworkParticles)
        if (system) system->Stop();
}

void EffectFirework::ResetSounds() {
    if (effectFireworkSounds.empty()) {
        engine::Log::Error("effectFireworkSounds != null");
        return;
    }
    for (const auto& sound : effectFireworkSounds)
        if (sound) sound->ResetSound();
}

void EffectFirework::DoEffect() {
    Show();
    // Listening first takes the count before Play, so the rockets it releases show up as new.
    for (const auto& sound : effectFireworkSounds)
        if (sound) sound->StartListening();
    for (const auto& system : fireworkParticles)
        if (system) system->Play();
}

void EffectFirework::Deactive() {
    // Reset first, so particles lost by the stop aren't taken for bursts.
    for (const auto& sound : effectFireworkSounds)
        if (sound) sound->ResetSound();
    for (const auto& system : fireworkParticles)
        if (system) system->Stop(true);
}
