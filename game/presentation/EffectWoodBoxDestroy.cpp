/*
 * Places the effect with no particles left from its last use, then shows it: Setup before
 * DoEffect.
 */
#include "game/presentation/EffectWoodBoxDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectWoodBoxDestroy::Setup(engine::Vector3 pos) {
    if (particle) particle->Clear();
    transform().SetPosition(pos);
    deactiveTimeCooldown = 0;
}

void EffectWoodBoxDestroy::DoEffect() {
    deactiveTimeCooldown = 0;
    Show();
}
