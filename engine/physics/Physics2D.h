#pragma once
// Queries and settings of the running physics world (PhysicsWorld::current()). Without a world every
// query finds nothing.
//
// Queries see the colliders where their objects are now: with `autoSyncTransforms` (default on) a
// query first brings moved objects' bodies to their transforms. They do not allocate in steady use:
// the vector-returning forms reuse one buffer each (valid until the next call of the same query),
// the out-vector forms fill the caller's vector.
//
// A ray that starts inside a collider does not hit that collider (Box2D's rule).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0;  // from the origin, world units
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
    RigidBody2D* rigidbody() const;  // the collider's body, null for a static collider
    Transform* transform() const;    // the collider's transform
};

struct Physics2D {
    static constexpr uint32_t AllLayers = LayerMask::Everything;
    static constexpr uint32_t DefaultRaycastLayers = ~LayerMask::Of(2);  // all but "Ignore Raycast"
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Rays longer than this (and infinite ones) are cut to it.
    static constexpr float MaxRayDistance = 100000.f;

    // Knobs, reset when a PhysicsWorld is created.
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = true;

    // First hit along `direction` (need not be unit) within `distance`; a false hit when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                uint32_t layerMask = DefaultRaycastLayers);
    // Every collider hit, nearest first, each once.
    static const std::vector<RaycastHit2D>& RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                       uint32_t layerMask = DefaultRaycastLayers);
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                          std::vector<RaycastHit2D>& out);
    // Every collider overlapping the circle, each once, in the broadphase's order.
    static const std::vector<Collider2D*>& OverlapCircleAll(Vector2 center, float radius,
                                                            uint32_t layerMask = AllLayers);
    static int OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out);

    // The layer collision matrix (all pairs collide at first).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    // Brings every moved object's body to its transform now.
    static void SyncTransforms();
};

}  // namespace engine
