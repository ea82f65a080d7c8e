/*
 * Restarts the life in DoEffect, since its Setup just places the burst.
 */
#include "game/presentation/EffectDestroyBalloon.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectDestroyBalloon::DoEffect() {
    deactiveTimeCooldown = 0;
    Show();
}
