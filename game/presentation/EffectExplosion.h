#pragma once
// A tank blowing up: one second from the moment it goes off.
#include "game/presentation/EffectAbstract.h"

class EffectExplosion : public EffectAbstract {
public:
    EffectExplosion() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    void Setup(engine::Vector3 pos) override { SetLocalPosition(pos); }
    void DoEffect() override;
};
