/*
 * Pools the interface effects through the EffectPool templates, as lists filled in Start and
 * extended by the getters when every entry is busy. The firework stands apart as a single
 * instance.
 */
#include "game/presentation/UIEffectManager.h"

#include "game/presentation/EffectPool.h"

void UIEffectManager::Start() {
    EffectPool::Build(effectCollecteds, effectCollectedsParent);
    EffectPool::Build(effectNoAmmos, effectNoAmmosParent);
    EffectPool::Build(effectHeadShoots, effectHeadShootsParent);
    // Not pooled, so it needs its own OnCreate call; the scene may leave it out.
    if (effectFirework) effectFirework->OnCreate();
}

EffectCollected* UIEffectManager::GetEffectCollected() {
    return EffectPool::Take(effectCollecteds, effectCollectedPrf, effectCollectedsParent, gameObject(),
                            "EffectCollected");
}

EffectNoAmmo* UIEffectManager::GetEffectNoAmmo() {
    return EffectPool::Take(effectNoAmmos, effectNoAmmoPrf, effectNoAmmosParent, gameObject(), "EffectNoAmmo");
}

EffectHeadShoot* UIEffectManager::GetEffectHeadShoot() {
    return EffectPool::Take(effectHeadShoots, effectHeadShootPrf, effectHeadShootsParent, gameObject(),
                            "EffectHeadShoot");
}

// Covers the no-ammo and headshot popups only; collected effects and the firework are left as they
// are.
void UIEffectManager::ClearEffect() {
    EffectPool::DeactivateAll(effectNoAmmos);
    EffectPool::DeactivateAll(effectHeadShoots);
}
