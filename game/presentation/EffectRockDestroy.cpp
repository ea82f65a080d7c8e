/*
 * Clears leftover particles, moves the effect to the given world position and shows it: Setup
 * first, then DoEffect.
 */
#include "game/presentation/EffectRockDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectRockDestroy::Setup(engine::Vector3 pos) {
    if (particle) particle->Clear();
    transform().SetPosition(pos);
    deactiveTimeCooldown = 0;
}

void EffectRockDestroy::DoEffect() {
    deactiveTimeCooldown = 0;
    Show();
}
