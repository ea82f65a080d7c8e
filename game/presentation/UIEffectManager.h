#pragma once
// The pools of the effects drawn on the interface layer: the coin-arrival sparkle, the empty-magazine
// and headshot popups; and the one win firework. The pools are built before the first frame from the
// instances the scene put under their parents (see EffectPool.h).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/EffectCollected.h"
#include "game/presentation/EffectFirework.h"
#include "game/presentation/EffectHeadShoot.h"
#include "game/presentation/EffectNoAmmo.h"

class UIEffectManager : public engine::Component, public engine::SingleInstance<UIEffectManager> {
public:
    engine::Prefab effectCollectedPrf;
    engine::Weak<engine::GameObject> effectCollectedsParent;
    std::vector<engine::Weak<EffectCollected>> effectCollecteds;
    engine::Weak<EffectFirework> effectFirework;
    engine::Prefab effectNoAmmoPrf;
    engine::Weak<engine::GameObject> effectNoAmmosParent;
    std::vector<engine::Weak<EffectNoAmmo>> effectNoAmmos;
    engine::Prefab effectHeadShootPrf;
    engine::Weak<engine::GameObject> effectHeadShootsParent;
    std::vector<engine::Weak<EffectHeadShoot>> effectHeadShoots;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Start() override;

    // A free effect of the kind; null only when its template makes none.
    EffectCollected* GetEffectCollected();
    EffectNoAmmo* GetEffectNoAmmo();
    EffectHeadShoot* GetEffectHeadShoot();
    // Hides every no-ammo and headshot popup (a level is cleared).
    void ClearEffect();
};
