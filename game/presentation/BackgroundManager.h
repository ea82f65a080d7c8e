#pragma once
// Minimal until the background subsystem lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class BackgroundManager : public engine::Component, public engine::SingleInstance<BackgroundManager> {
public:
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }
};
