#pragma once
// Minimal until the camera subsystem lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class CameraManager : public engine::Component, public engine::SingleInstance<CameraManager> {
public:
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }
};
