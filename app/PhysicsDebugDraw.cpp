/*
 * Sends the physics world's colliders and rays to the debug drawing. The constructor subscribes
 * Feed to the draw event and the destructor unsubscribes it, so the world, held by reference, must
 * outlive this object.
 */
#include "app/PhysicsDebugDraw.h"

#include <span>

#include "engine/render/DebugDraw.h"

using namespace engine;

namespace app {

PhysicsDebugDraw::PhysicsDebugDraw(PhysicsWorld& world) : world_(world) {
    DebugDraw::onDraw.Add(this, &PhysicsDebugDraw::Feed);
}
PhysicsDebugDraw::~PhysicsDebugDraw() { DebugDraw::onDraw.Remove(this, &PhysicsDebugDraw::Feed); }

void PhysicsDebugDraw::Feed() {
    const Color solid{0.3f, 1.f, 0.4f, 1}, trigger{1.f, 0.6f, 0.1f, 1};
    world_.ForEachCollider([&](const ColliderDebugShape& s) {
        Color c = s.isTrigger ? trigger : solid;
        switch (s.kind) {
            case ColliderDebugShape::Kind::Circle: DebugDraw::Circle(s.center, s.radius, c); break;
            case ColliderDebugShape::Kind::Polygon:
                DebugDraw::Polygon(std::span<const Vector2>(s.points.data(), static_cast<size_t>(s.count)), c);
                break;
            case ColliderDebugShape::Kind::Edge:
                // An edge is an open chain: 4 points give 3 lines, and fewer than 2 give none.
                for (int i = 0; i + 1 < s.count; ++i) DebugDraw::Line(s.points[i], s.points[i + 1], c);
                break;
        }
    });
    world_.ForEachRay([&](const DebugRay& r) {
        // Rays recorded in other frames are skipped, so old casts do not pile up on the screen.
        if (r.frame == Time::frameCount) DebugDraw::Line(r.origin, r.end, r.hit ? Color{1, 0.2f, 0.2f, 1} : Color{1, 1, 0, 1});
    });
}

}  // namespace app
