/*
 * Forwards static queries and settings to the current PhysicsWorld, or gives an empty result when
 * there is none. The vector-returning queries fill a buffer that belongs to the world and hand out
 * a reference to it, while the int-returning ones fill the caller's vector and return the count.
 * Setters do nothing without a world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Null on a miss too, not just for a collider without a body.
RigidBody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

const std::vector<RaycastHit2D>& Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                       uint32_t layerMask) {
    // An empty vector to refer to when there is no world to own a buffer.
    static const std::vector<RaycastHit2D> none;
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return none;
    w->RaycastAll(origin, direction, distance, layerMask, w->raycastBuffer());
    // The buffer belongs to the world, so the reference must not be kept past the world's
    // destruction.
    return w->raycastBuffer();
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                          std::vector<RaycastHit2D>& out) {
    // Cleared before the world check, so old hits don't survive a call made without a world.
    out.clear();
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->RaycastAll(origin, direction, distance, layerMask, out) : 0;
}

const std::vector<Collider2D*>& Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    static const std::vector<Collider2D*> none;
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return none;
    w->OverlapCircleAll(center, radius, layerMask, w->overlapBuffer());
    return w->overlapBuffer();
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->OverlapCircleAll(center, radius, layerMask, out) : 0;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::current();
    // Without a world no pair counts as ignored.
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->SetGravity(g);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->SyncTransforms();
}

}  // namespace engine
