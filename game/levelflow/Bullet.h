#pragma once
// The one projectile of both modes, fired by the hero and by the enemies. It is launched with one
// impulse and then left to the physics engine; its own code limits its life, decides what a contact
// means by the tag of the collider touched, and shows the impact.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class RigidBody2D;
class TrailRenderer;
}  // namespace engine
class EnemyController;
namespace Ricolet {
class EnemyController;
}

class Bullet : public engine::Component {
public:
    engine::Transform* trans = nullptr;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Weak<engine::TrailRenderer> trail;
    float deactiveTime = 5;  // life, seconds of game time
    float force = 2;         // launch impulse
    float deactiveTimeCooldown = 0;
    bool isPlayerBullet = false;
    engine::Weak<EnemyController> enemyController_Korvane;  // the shooter; none for the hero's bullets
    int damage = 1;
    int relectCount = 0;  // metal bounces, counted in the challenge mode
    // Enemies this bullet has already damaged: one damage per enemy per bullet.
    std::vector<EnemyController*> enemyControllers_Korvane;
    std::vector<Ricolet::EnemyController*> enemyControllers_Ricolet;
    int createCount = 0;

    // Called once by the pool when the bullet joins it.
    void OnCreate();
    void Setup(engine::Vector3 pos, engine::Vector3 dir, bool isPlayerBullet, int damage, EnemyController* enemyController);
    // Rotation in degrees about z; keeps the damage and the hit lists.
    void Setup(engine::Vector3 pos, float rotation, bool isPlayerBullet, EnemyController* enemyController);
    void Active();
    void Deactive();
    bool IsActive() const;

    virtual void DoEffectInteracting();
    virtual void DoEffectReflecting() {}

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void OnContact(engine::Collider2D& other);
    void OnContact_Korvane(engine::Collider2D& other);
    void OnContact_Ricolet(engine::Collider2D& other);
    void DamageEnemy(engine::Collider2D& other);
    void HitTank(engine::GameObject& go);
    void HitLock(engine::GameObject& go);
    engine::Vector2 BodyPosition() const;
    engine::Vector2 BodyVelocity() const;
};
