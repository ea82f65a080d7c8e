#pragma once
// A main-mode opponent: a skeleton figure with a body and two hit boxes. Ordinary enemies belong to
// one action point and play, aim and fire on its clock once woken; the boss belongs to the level map
// and is woken by several boss action points in turn, each with its own schedule. It dies from lost
// health, an explosion, a falling weight or the loss of its balloon, and reports each death.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levelflow/ActionTimes.h"
#include "game/opponents/EnemyFireTime.h"
#include "game/player/AnimName.h"

namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine
class ActionTrigger;
class EnemyAnimController;
class EnemyAimController;
class EnemyEffectController;
class EnemyFire;
class EnemyBalloon;

class EnemyController : public engine::Component {
public:
    engine::Weak<ActionTrigger> actionTrigger;  // none for the level's boss
    engine::Weak<EnemyAnimController> enemyAnimController;
    engine::Weak<EnemyAimController> enemyAimController;
    engine::Weak<EnemyEffectController> enemyEffectController;
    engine::Weak<EnemyFire> enemyFire;
    engine::Weak<EnemyBalloon> enemyBalloon;
    engine::Transform* trans = nullptr;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Weak<engine::GameObject> headTrans, bodyTrans;  // where blood follows a hit
    float deadGainVelocity = 2;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    std::vector<AnimTime> animTimes;
    int animIndex = 0;
    int animCompleteCount = 0;
    std::vector<AimTime> aimTimes;
    int aimIndex = 0;
    bool wasStartAim = false;
    EnemyFireTime enemyFireTime;
    int fireIndex = 0;
    int maxHealth = 1;
    bool isBoss = false;
    std::vector<BossAimAndFireTime> bossAimAndFireTimes;
    bool isAlive = true;
    int currentHealth = 1;
    bool isActive = false;  // listening to the action clock
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;
    int bossTriggerIndex = 0;

    void OnStart(ActionTrigger* actionTrigger);
    void ActionActive();
    void ActionDeactive();
    void BossActive(int bossTriggerIndex);
    void BossDeactive();
    void Active();
    void Deactive();
    bool IsActive() const;
    void TakeDamage(engine::Vector3 pos, engine::Vector2 velocity, int damage, bool isHead);
    void OnInteractedWithExplosion(engine::Vector2 centre, float radius);
    void OnInteractedWithDumbbell();
    void OnBalloonDestroy();
    void OnKill_Player();
    void KillEnemy(engine::Vector3 pos, engine::Vector2 velocity, bool isHead);
    engine::Transform* GetTransform() const { return trans ? trans : &transform(); }
    int GetMaxHealth() const { return maxHealth; }

    void OnCurrentActionTimeUpdate(float currentActionTime);
    void OnAnimComplete(const std::string& animName);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ReportKill(bool isHead);
    void ReportBossHealth();
    void ClearSchedule();
    void Play(AnimName animName, bool loop);
    void Throw(engine::Vector2 impulse);
    bool FacingLeft() const;
    bool subscribed_ = false;
};
