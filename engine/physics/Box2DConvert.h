#pragma once
// Conversions between our value types and Box2D's, shared by the physics sources (not for the game).
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Every fixture we create carries its collider.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine
