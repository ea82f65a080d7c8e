#pragma once
// A bullet chipping a rock: one second from its set-up. Given the bullet's velocity, the chips fly
// along it (the effect's up axis turns to the velocity).
#include "game/presentation/EffectAbstract.h"

class EffectHitRock : public EffectAbstract {
public:
    EffectHitRock() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    void Setup(engine::Vector3 pos, engine::Vector2 velocity) override;
    bool IsActive() const override { return isActiveAndEnabled(); }
};
