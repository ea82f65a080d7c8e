#pragma once
// A challenge enemy: it stands, takes damage (a head hit counts double), shows a health bar when it
// has more than one hit point, and dies once - by a bullet, a blast or a weight - telling the level
// controller, which decides the level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/AnimName.h"

class EnemyAnimController;
namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine

namespace Ricolet {

class EnemyEffectController;

class EnemyController : public engine::Component {
public:
    engine::Weak<::EnemyAnimController> enemyAnimController;
    engine::Weak<EnemyEffectController> enemyEffectController;
    engine::Weak<engine::GameObject> headTrans, bodyTrans;  // where blood follows a head or body hit
    engine::Transform* trans = nullptr;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Weak<engine::GameObject> healthBar;  // shown only with more than one hit point
    engine::Weak<engine::GameObject> healthFill; // its x scale is the share of health shown
    float deadGainVelocity = 2;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    int maxHealth = 1;
    bool isAlive = true;
    int currentHealth = 1;
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;
    float defaultWidth = 3.36f, targetWidth = 3.36f, currentWidth = 3.36f;
    float speedWidth = 10;
    engine::Vector2 currentHealthFillSize{3.36f, 1};

    void OnStart();
    void TakeDamage(engine::Vector3 position, engine::Vector2 velocity, int damage, bool isHead);
    void KillEnemy(engine::Vector3 position, engine::Vector2 velocity, bool isHead);
    void OnInteractedWithExplosion(engine::Vector2 position, float radius);
    void OnInteractedWithDumbbell();
    void Active();
    void Deactive();
    bool IsActive() const;
    void OnChangeHealth();

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool FacingLeft() const;
    void Play(AnimName anim, bool loop);
    void Throw(engine::Vector2 impulse);
    void ApplyFillWidth();
};

}  // namespace Ricolet
