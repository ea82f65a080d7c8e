#pragma once
// The sparkle where a flying coin lands on the gold counter: one second from the moment it goes off.
#include "game/presentation/EffectAbstract.h"

class EffectCollected : public EffectAbstract {
public:
    EffectCollected() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    // At an interface world position.
    void Setup(engine::Vector3 pos) override { transform().SetPosition(pos); }
    void DoEffect() override;
};
