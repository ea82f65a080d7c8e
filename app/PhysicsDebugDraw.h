#pragma once
// Feeds the physics world's colliders and rays to the debug drawing (F1) each frame it is on.
#include "engine/physics/PhysicsWorld.h"

namespace app {
class PhysicsDebugDraw {
public:
    explicit PhysicsDebugDraw(engine::PhysicsWorld& world);
    ~PhysicsDebugDraw();
    PhysicsDebugDraw(const PhysicsDebugDraw&) = delete;
    PhysicsDebugDraw& operator=(const PhysicsDebugDraw&) = delete;

private:
    void Feed();
    engine::PhysicsWorld& world_;
};
}  // namespace app
