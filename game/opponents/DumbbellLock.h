#pragma once
// The shootable lock of a hanging weight (collider tagged "DumbbellLock"): opening it lets the weight fall.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class DistanceJoint2D;
}

class DumbbellLock : public engine::Component {
public:
    bool isLook = true;  // still locked
    engine::Weak<engine::GameObject> lockDown;  // the visible part
    engine::Weak<engine::DistanceJoint2D> distanceJoint;

    void Awake() override;
    void Unlock();
};
