#pragma once
// Base of the 2D colliders. A collider is a part of its object: it lives on the nearest active
// RigidBody2D of its object or an ancestor (as fixtures at its pose relative to that body), or, when
// there is none, on a static body of its own that follows its object. Moving, scaling, deactivating
// or destroying the object moves, rebuilds, removes or frees the collider. The object's layer and tag
// are the collider's. `enabled` is the component's own flag.
//
// The shape scales with the object's scale, without its sign: mirroring flips drawing, not bodies.
// Bad geometry (non-finite, zero size, collapsed outlines) builds nothing and logs a warning.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody2D;

// One convex piece of a collider, in the collider's own space (offset applied, before scale).
struct ColliderPiece {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    Vector2 center{};  // circle
    float radius = 0;  // circle
    std::array<Vector2, 8> points{};
    int count = 0;  // polygon: 3..8, convex; edge: 2
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float bounciness() const { return bounciness_; }  // restitution, 0..1
    void SetBounciness(float bounciness);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float density() const { return density_; }  // gives the body its mass unless the mass is set
    void SetDensity(float density);

    // The body this collider is part of; null when it is static on its own (or not in a world).
    RigidBody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Adds the collider's convex pieces to `out`.
    virtual void BuildPieces(std::vector<ColliderPiece>& out) const = 0;
    // Subclasses call this when their geometry changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    friend class TriggerScanner;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    RigidBody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when not attached
    std::vector<b2Fixture*> fixtures_;
    bool pending_ = false;  // waits for the world to place it on a body
    bool dirty_ = false;    // its geometry changed while it could not be rebuilt
    // What it was built from, to notice changes.
    Vector2 builtScale_{};
    Vector2 builtRelPos_{};
    float builtRelRot_ = 0;
    uintptr_t builtAncestry_ = 0;
    int builtLayer_ = 0;
    Vector2 syncedPos_{};  // own body: the transform pose last put on it
    float syncedRot_ = 0;
    // Its transform's world version when last looked at: while it stays, nothing about its pose (or its
    // body's), parents or scale needs a second look.
    uint32_t seenVersion_ = 0;

    bool isTrigger_ = false;
    Vector2 offset_{};
    float bounciness_ = 0;
    float friction_ = 0.4f;
    float density_ = 1;
};

}  // namespace engine
