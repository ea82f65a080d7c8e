#pragma once
// Minimal until the advertising subsystem lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class AdsManager : public engine::Component, public engine::SingleInstance<AdsManager> {
public:
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }
};
