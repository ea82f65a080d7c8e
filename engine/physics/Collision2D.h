#pragma once
// What OnCollisionEnter2D is told: seen from the receiving side. `otherCollider` is the receiver's
// own collider, `collider` the one it touched. Valid only during the call.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class RigidBody2D;

struct Collision2D {
    Collider2D* collider = nullptr;         // the incoming collider
    Collider2D* otherCollider = nullptr;    // ours
    RigidBody2D* rigidbody = nullptr;       // the incoming collider's body; null for a static collider
    RigidBody2D* otherRigidbody = nullptr;  // ours
    Vector2 point{};                        // world contact point (the middle of the touching points)
    Vector2 normal{};                       // unit, from the incoming collider towards ours
    Vector2 relativeVelocity{};             // incoming velocity minus ours at the contact, before the impact

    GameObject& gameObject() const;  // the incoming collider's object
};

}  // namespace engine
