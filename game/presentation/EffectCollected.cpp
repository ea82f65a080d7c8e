/*
 * Restarts the life in DoEffect, because this kind's Setup leaves the counter alone.
 */
#include "game/presentation/EffectCollected.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectCollected::DoEffect() {
    deactiveTimeCooldown = 0;
    Show();
}
