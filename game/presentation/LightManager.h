#pragma once
// Holds the scene's lamps (its children); nothing else drives them, each flickers on its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/LightFx.h"

class LightManager : public engine::Component, public engine::SingleInstance<LightManager> {
public:
    std::vector<LightFx*> lights;  // in child order; children without a lamp are skipped
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
};
