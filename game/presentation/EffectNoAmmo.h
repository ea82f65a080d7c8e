#pragma once
// The empty-magazine popup over the hero's muzzle. It lives on the interface layer and has no life of its own:
// its animation (EffectPopupAnimation) hides it when it ends, or the level's clearing does.
#include "game/presentation/EffectAbstract.h"

class EffectNoAmmo : public EffectAbstract {
public:
    using EffectAbstract::Setup;
    // `pos` is a point of the game world.
    void Setup(engine::Vector3 pos) override { PlaceOverWorldPoint(pos); }
    bool IsActive() const override { return gameObject().activeSelf(); }
};
