#pragma once
// Minimal until the main-mode level flow lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class SlowMotion : public engine::Component, public engine::SingleInstance<SlowMotion> {
public:
    static inline float defaultTimeScale = 1.0f;
    static inline float defaultFixedDeltaTime = 0.02f;

    bool isPause = false;  // set and cleared by the game controller
    int resetCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    // Back to normal time at once; while paused the game stays frozen.
    void ResetSlowMotion();
};
