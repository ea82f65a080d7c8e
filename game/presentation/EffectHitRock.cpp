#include "game/presentation/EffectHitRock.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectHitRock::Setup(engine::Vector3 pos, engine::Vector2 velocity) {
    Setup(pos);
    // SetRight turns the right axis; the up axis is a quarter turn ahead of it.
    if (velocity.sqrMagnitude() > 1e-12f) transform().SetRight({velocity.y, -velocity.x});
}
