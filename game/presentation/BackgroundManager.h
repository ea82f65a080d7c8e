#pragma once
// The weather behind the levels: one effect object per BGEffect value under bgEffectsParent,
// at most one shown at a time; a main-mode level without weather stands under the clear (day) sky.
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
    // The backdrop of a main-mode level without weather; not one of the effects, so the weather list keeps
    // its order. The challenge screens keep their plain backdrop.
    engine::GameObject* clearSky = nullptr;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Collects the effect objects and hides them all.
    void OnStart();
    // Hides every effect and the clear sky, then shows the effect for e; None, or a value with no object,
    // shows nothing.
    void ActiveEffect(BGEffect e);
    // Shows the clear sky (after ActiveEffect(None)).
    void ShowClearSky();
};
