#pragma once
// Blood of a hit on the hero, an enemy or a hostage: half a second of game time from its set-up.
// Set up with a target, it keeps to the hit body part (the target's position + the offset it had)
// while that part flies, for as long as the target exists; without one it stays where it was made.
#include "engine/core/GameObject.h"
#include "game/presentation/EffectAbstract.h"

class EffectBlood : public EffectAbstract {
public:
    EffectBlood() { deactiveTime = 0.5f; }

    bool followingTarget = false;
    engine::Weak<engine::GameObject> targetTrans;  // the followed object (its transform is followed)
    engine::Vector3 offsetTargetPos{};

    // Blood needs a direction: the plain form places nothing.
    void Setup(engine::Vector3 /*pos*/) override {}
    using EffectAbstract::Setup;
    // Stays at `pos`, spraying along `dir`.
    void Setup(engine::Vector3 pos, engine::Vector3 dir);
    // Follows `target` from `pos`, spraying along `dir`.
    void Setup(engine::Vector3 pos, engine::Transform& target, engine::Vector3 dir);
    void Deactive() override;

    // After the frame's physics, so the blood sits on the body where it is drawn.
    void LateUpdate() override;

private:
    void Place(engine::Vector3 pos, engine::Vector3 dir);
};
