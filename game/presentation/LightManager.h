#pragma once
// Minimal until the lights subsystem lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class LightManager : public engine::Component, public engine::SingleInstance<LightManager> {
public:
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }
};
