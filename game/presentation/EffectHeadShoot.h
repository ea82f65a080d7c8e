#pragma once
// The headshot popup over the hit point. It lives on the interface layer and has no life of its own:
// its animation (EffectPopupAnimation) hides it when it ends, or the level's clearing does.
#include "game/presentation/EffectAbstract.h"

class EffectHeadShoot : public EffectAbstract {
public:
    using EffectAbstract::Setup;
    // `pos` is a point of the game world.
    void Setup(engine::Vector3 pos) override { PlaceOverWorldPoint(pos); }
    bool IsActive() const override { return gameObject().activeSelf(); }
};
