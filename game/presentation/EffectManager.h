#pragma once
// Minimal until the effects subsystem lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class EffectManager : public engine::Component, public engine::SingleInstance<EffectManager> {
public:
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }
};
