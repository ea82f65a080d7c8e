/*
 * Keeps one pool per kind of world effect and passes the pool work to the EffectPool templates.
 * OnStart fills the lists from the children of each kind's parent; after that a getter returns an
 * idle effect or adds a new one to the same list. The caller then places and shows what it got,
 * and Clear switches everything off while the lists keep their entries for reuse.
 */
#include "game/presentation/EffectManager.h"

#include "game/presentation/EffectPool.h"

void EffectManager::OnStart() {
    ++startCount;
    InstantiateEffects();
}

void EffectManager::InstantiateEffects() {
    // Build empties the list before filling it, so a repeated start lists no effect twice. Without
    // a parent the list stays empty, and the getter then makes its effects under this manager's
    // own object.
    EffectPool::Build(effectInteractings, effectInteractingsParent);
    EffectPool::Build(effectBloods, effectBloodsParent);
    EffectPool::Build(effectExplosions, effectExplosionsParent);
    EffectPool::Build(effectDestroyBalloons, effectDestroyBalloonsParent);
    EffectPool::Build(effectDumbellUnlocks, effectDumbbellUnlocksParent);
    EffectPool::Build(effectWoodBoxDestroys, effectWoodBoxDestroysParent);
    EffectPool::Build(effectHitRocks, effectHitRocksParent);
    EffectPool::Build(effectRockDestroys, effectRockDestroysParent);
}

EffectInteracting* EffectManager::GetEffectInteracting() {
    // Nothing is marked as taken here: an effect counts as busy once its IsActive is true. Two
    // calls in a row, with the first effect not yet shown, can return the same one.
    return EffectPool::Take(effectInteractings, effectInteractingPrf, effectInteractingsParent, gameObject(), "EffectInteracting");
}

EffectBlood* EffectManager::GetEffectBlood() {
    return EffectPool::Take(effectBloods, effectBloodPrf, effectBloodsParent, gameObject(), "EffectBlood");
}

EffectExplosion* EffectManager::GetEffectExplosion() {
    return EffectPool::Take(effectExplosions, effectExplosionPrf, effectExplosionsParent, gameObject(), "EffectExplosion");
}

EffectDestroyBalloon* EffectManager::GetEffectDestroyBalloon() {
    return EffectPool::Take(effectDestroyBalloons, effectDestroyBalloonPrf, effectDestroyBalloonsParent, gameObject(), "EffectDestroyBalloon");
}

EffectDumbellUnlock* EffectManager::GetEffectDumbellUnlock() {
    return EffectPool::Take(effectDumbellUnlocks, effectDumbellUnlockPrf, effectDumbbellUnlocksParent, gameObject(), "EffectDumbellUnlock");
}

EffectWoodBoxDestroy* EffectManager::GetEffectWoodBoxDestroy() {
    return EffectPool::Take(effectWoodBoxDestroys, effectWoodBoxDestroyPrf, effectWoodBoxDestroysParent, gameObject(), "EffectWoodBoxDestroy");
}

EffectHitRock* EffectManager::GetEffectHitRock() {
    return EffectPool::Take(effectHitRocks, effectHitRockPrf, effectHitRocksParent, gameObject(), "EffectHitRock");
}

EffectRockDestroy* EffectManager::GetEffectRockDestroy() {
    return EffectPool::Take(effectRockDestroys, effectRockDestroyPrf, effectRockDestroysParent, gameObject(), "EffectRockDestroy");
}

void EffectManager::Clear() {
    // Entries whose object is gone are skipped, not removed.
    EffectPool::DeactivateAll(effectInteractings);
    EffectPool::DeactivateAll(effectBloods);
    EffectPool::DeactivateAll(effectExplosions);
    EffectPool::DeactivateAll(effectDestroyBalloons);
    EffectPool::DeactivateAll(effectDumbellUnlocks);
    EffectPool::DeactivateAll(effectWoodBoxDestroys);
    EffectPool::DeactivateAll(effectHitRocks);
    EffectPool::DeactivateAll(effectRockDestroys);
}
