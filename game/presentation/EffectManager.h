#pragma once
// The pools of the effects in the game world: bullet impacts, blood, explosions, balloon bursts,
// weight locks opening, boxes and rocks breaking. Each kind has a template, the parent whose children
// are its instances (the scene may put pre-made ones there) and the pool list (see EffectPool.h).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/EffectInteracting.h"
#include "game/presentation/EffectBlood.h"
#include "game/presentation/EffectExplosion.h"
#include "game/presentation/EffectDestroyBalloon.h"
#include "game/presentation/EffectDumbellUnlock.h"
#include "game/presentation/EffectWoodBoxDestroy.h"
#include "game/presentation/EffectHitRock.h"
#include "game/presentation/EffectRockDestroy.h"

class EffectManager : public engine::Component, public engine::SingleInstance<EffectManager> {
public:
    engine::Prefab effectInteractingPrf;
    engine::Weak<engine::GameObject> effectInteractingsParent;
    std::vector<engine::Weak<EffectInteracting>> effectInteractings;
    engine::Prefab effectBloodPrf;
    engine::Weak<engine::GameObject> effectBloodsParent;
    std::vector<engine::Weak<EffectBlood>> effectBloods;
    engine::Prefab effectExplosionPrf;
    engine::Weak<engine::GameObject> effectExplosionsParent;
    std::vector<engine::Weak<EffectExplosion>> effectExplosions;
    engine::Prefab effectDestroyBalloonPrf;
    engine::Weak<engine::GameObject> effectDestroyBalloonsParent;
    std::vector<engine::Weak<EffectDestroyBalloon>> effectDestroyBalloons;
    engine::Prefab effectDumbellUnlockPrf;
    engine::Weak<engine::GameObject> effectDumbbellUnlocksParent;
    std::vector<engine::Weak<EffectDumbellUnlock>> effectDumbellUnlocks;
    engine::Prefab effectWoodBoxDestroyPrf;
    engine::Weak<engine::GameObject> effectWoodBoxDestroysParent;
    std::vector<engine::Weak<EffectWoodBoxDestroy>> effectWoodBoxDestroys;
    engine::Prefab effectHitRockPrf;
    engine::Weak<engine::GameObject> effectHitRocksParent;
    std::vector<engine::Weak<EffectHitRock>> effectHitRocks;
    engine::Prefab effectRockDestroyPrf;
    engine::Weak<engine::GameObject> effectRockDestroysParent;
    std::vector<engine::Weak<EffectRockDestroy>> effectRockDestroys;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Builds the pools (the game controller's start).
    void OnStart();
    void InstantiateEffects();

    // A free effect of the kind; null only when its template makes none.
    EffectInteracting* GetEffectInteracting();
    EffectBlood* GetEffectBlood();
    EffectExplosion* GetEffectExplosion();
    EffectDestroyBalloon* GetEffectDestroyBalloon();
    EffectDumbellUnlock* GetEffectDumbellUnlock();
    EffectWoodBoxDestroy* GetEffectWoodBoxDestroy();
    EffectHitRock* GetEffectHitRock();
    EffectRockDestroy* GetEffectRockDestroy();
    // Switches every world effect off (a level is cleared).
    void Clear();
};
