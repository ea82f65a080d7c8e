#pragma once
// A figure that must not be hurt: any bullet or blast kills it, and its death loses the level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/AnimName.h"

namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine
class HostageAnimController;

class HostageController : public engine::Component {
public:
    engine::Weak<HostageAnimController> hostageAnimController;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Transform* trans = nullptr;
    engine::Weak<engine::GameObject> headTrans, bodyTrans;
    engine::Weak<engine::GameObject> chat;  // the speech bubble
    float deadGainVelocity = 2;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    bool isAlive = true;
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;

    void OnStart();
    void Deactive();
    void KillHostage(engine::Vector3 pos, engine::Vector2 velocity, bool isHead);
    void OnInteractedWithExplosion(engine::Vector2 centre, float radius);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void HideChat();
    void Throw(engine::Vector2 impulse);
    bool FacingLeft() const;
};
