/*
 * Places blood at a hit and, when given a target, moves it along in LateUpdate by a fixed offset.
 * Both Setup forms set the follow mode before Place, so a reused effect keeps no target from its
 * last run.
 */
#include "game/presentation/EffectBlood.h"

#include "engine/render/ParticleSystem.h"

void EffectBlood::Place(engine::Vector3 pos, engine::Vector3 dir) {
    SetLocalPosition(pos);
    transform().SetRight({dir.x, dir.y});
    deactiveTimeCooldown = 0;
}

void EffectBlood::Setup(engine::Vector3 pos, engine::Vector3 dir) {
    followingTarget = false;
    targetTrans.reset();
    Place(pos, dir);
}

void EffectBlood::Setup(engine::Vector3 pos, engine::Transform& target, engine::Vector3 dir) {
    followingTarget = true;
    targetTrans = &target.gameObject();
    // A hit at (3, 2) on a part at (1, 1) gives (2, 1); once the part is at (4, 1), LateUpdate
    // puts the blood at (6, 2).
    offsetTargetPos = pos - target.position();
    Place(pos, dir);
}

void EffectBlood::Deactive() {
    if (particle) particle->Stop(true);
    followingTarget = false;
    targetTrans.reset();
    EffectAbstract::Deactive();
}

void EffectBlood::LateUpdate() {
    if (followingTarget && targetTrans) transform().SetPosition(targetTrans->transform().position() + offsetTargetPos);
}
