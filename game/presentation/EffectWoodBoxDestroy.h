#pragma once
// A wooden box breaking apart: one second; the splinters of an earlier break are cleared first.
#include "game/presentation/EffectAbstract.h"

class EffectWoodBoxDestroy : public EffectAbstract {
public:
    EffectWoodBoxDestroy() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    // At a world position, whatever the pool's parent.
    void Setup(engine::Vector3 pos) override;
    void DoEffect() override;
};
