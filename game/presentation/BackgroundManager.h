#pragma once
// The weather behind the levels: one effect object per BGEffect value under bgEffectsParent,
// at most one shown at a time; a level without weather shows the clear (day) sky instead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Transform.h"
#include "game/levelflow/LevelFile.h"

class BackgroundManager : public engine::Component, public engine::SingleInstance<BackgroundManager> {
public:
    // Children in BGEffect order: moon, rain, snow.
    engine::Transform* bgEffectsParent = nullptr;
    std::vector<engine::GameObject*> effectList;
    // The backdrop of a level without weather; not one of the effects, so the weather list keeps its order.
    engine::GameObject* clearSky = nullptr;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Collects the effect objects and hides them all.
    void OnStart();
    // Hides every effect, then shows the one for e; None, or a value with no object, shows no weather.
    // The clear sky shows with None alone.
    void ActiveEffect(BGEffect e);
};
