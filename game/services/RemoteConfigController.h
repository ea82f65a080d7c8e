#pragma once
// Minimal until the remote configuration lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class RemoteConfigController : public engine::Component, public engine::SingleInstance<RemoteConfigController> {
public:
    int countGame = 0;  // levels created since the last interstitial
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    void OnStart() { ++startCount; }
};
