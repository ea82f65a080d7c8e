#pragma once
// The action clock: game seconds (slowed by slow motion, stopped by pause) since the current action
// started, announced every frame to the hero and the woken enemies, who walk their timelines on it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"

class ActionTimeController : public engine::Component, public engine::SingleInstance<ActionTimeController> {
public:
    using OnCurrentActionTimeUpdateCallback = void(float currentActionTime);
    // Raised every frame while an action runs, with the new action time; handlers run in the order
    // they subscribed.
    static inline engine::Event<OnCurrentActionTimeUpdateCallback> onCurrentActionTimeUpdate;

    float currentTime = 0;        // game seconds since the last clear; informational
    float currentActionTime = 0;  // game seconds since the current action started
    bool isActing = false;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;

    void OnStart();
    void Clear();
    void StartAction();
    void StopAction();
};
