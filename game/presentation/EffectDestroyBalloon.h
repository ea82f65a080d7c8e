#pragma once
// A balloon bursting: one second from the moment it goes off.
#include "game/presentation/EffectAbstract.h"

class EffectDestroyBalloon : public EffectAbstract {
public:
    EffectDestroyBalloon() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    void Setup(engine::Vector3 pos) override { SetLocalPosition(pos); }
    void DoEffect() override;
};
