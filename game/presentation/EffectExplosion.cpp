/*
 * Restarts the life in DoEffect, so time counted in an earlier use doesn't shorten the blast.
 */
#include "game/presentation/EffectExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectExplosion::DoEffect() {
    deactiveTimeCooldown = 0;
    Show();
}
