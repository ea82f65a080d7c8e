#pragma once
// A challenge hostage: the first bullet, blast or weight kills it, and its death loses the level at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/AnimName.h"

class HostageAnimController;
namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine

namespace Ricolet {

class HostageController : public engine::Component {
public:
    engine::Weak<::HostageAnimController> hostageAnimController;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Transform* trans = nullptr;
    engine::Weak<engine::GameObject> headTrans, bodyTrans;
    engine::Weak<engine::GameObject> chat;  // the speech bubble, hidden at the start and at death
    float deadGainVelocity = 5;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    bool isAlive = true;
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;

    void OnStart();
    void KillHostage(engine::Vector3 position, engine::Vector2 velocity, bool isHead);
    void OnInteractedWithExplosion(engine::Vector2 position, float radius);
    void OnInteractedWithDumbbell();
    void Deactive();
    bool IsActive() const;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool FacingLeft() const;
    void Play(AnimName anim);
    void Throw(engine::Vector2 impulse);
    void HideChat();
};

}  // namespace Ricolet
