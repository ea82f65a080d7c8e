#pragma once
// The pool of positional sounds. Hands out the first free source and makes a new one from the template
// only when all are busy; clearing frees them all and destroys none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"

class SFX3DAudio;

class SFX3DController : public engine::Component, public engine::SingleInstance<SFX3DController> {
public:
    engine::Weak<engine::GameObject> sfx3DAudiosParent;  // the pooled sources are its children
    engine::Prefab sfx3DAudioPrf;                        // one positional source
    std::vector<engine::Weak<SFX3DAudio>> sfx3DAudios;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Prepares and pools every source already under the parent.
    void OnStart();
    // A free source (taken, not yet playing), or null when the template makes none.
    SFX3DAudio* GetSFX3DAudio();
    // Frees every source (a level is cleared).
    void Clear();
};
