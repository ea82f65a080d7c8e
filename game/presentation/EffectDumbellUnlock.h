#pragma once
// A hanging weight's lock springing open: one second from its set-up, whichever form placed it.
#include "game/presentation/EffectAbstract.h"

class EffectDumbellUnlock : public EffectAbstract {
public:
    EffectDumbellUnlock() { deactiveTime = 1; }
    using EffectAbstract::Setup;
    bool IsActive() const override { return isActiveAndEnabled(); }
};
