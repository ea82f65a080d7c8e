#pragma once
// On each hit box of a challenge hostage (a trigger collider tagged "Hostage").
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Ricolet {

class HostageController;

class HostageCollider : public engine::Component {
public:
    engine::Weak<HostageController> hostageController;
    bool isHead = false;

    void TakeDamage(engine::Vector3 position, engine::Vector2 velocity);
    void OnInteractedWithExplosion(engine::Vector2 position, float radius);
    void OnInteractedWithDumbbell();
};

}  // namespace Ricolet
