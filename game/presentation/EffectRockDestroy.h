#pragma once
// A rock breaking apart: one second; the debris of an earlier break is cleared first.
#include "game/presentation/EffectAbstract.h"

class EffectRockDestroy : public EffectAbstract {
public:
    EffectRockDestroy() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    // At a world position, whatever the pool's parent.
    void Setup(engine::Vector3 pos) override;
    void DoEffect() override;
};
