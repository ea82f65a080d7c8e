#pragma once
// A bullet's impact on a wall, a tank or a lock: one second from its set-up.
#include "game/presentation/EffectAbstract.h"

class EffectInteracting : public EffectAbstract {
public:
    EffectInteracting() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    bool IsActive() const override { return isActiveAndEnabled(); }
};
