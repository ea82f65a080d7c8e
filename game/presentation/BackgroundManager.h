#pragma once
// The weather behind the levels: one effect object per BGEffect value under bgEffectsParent,
// at most one shown at a time.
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
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Collects the effect objects and hides them all.
    void OnStart();
    // Hides every effect, then shows the one for e; None, or a value with no object, shows nothing.
    void ActiveEffect(BGEffect e);
};
