/*
 * Holds an enemy's life and schedule, and directs its animation, aim, fire and effect components.
 * OnStart wires them up and subscribes to the action clock; ActionActive or BossActive then wakes
 * the enemy, and each clock tick steps its animation entries, aim windows and shots. Damage,
 * explosions, weights and popped balloons each clear isAlive first, so a death is handled once,
 * and finish in ReportKill, which puts the enemy to sleep and tells the rest of the game. A dead
 * body still reacts to bullets with blood and to its landing.
 */
#include "game/opponents/EnemyController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/RigidBody2D.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/GameplayController.h"
#include "game/opponents/DeathRules.h"
#include "game/opponents/EnemyAimController.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/EnemyEffectController.h"
#include "game/opponents/EnemyFire.h"
#include "game/player/PlayerController.h"
#include "game/presentation/EffectHeadShoot.h"
#include "game/presentation/UIEffectManager.h"
#include "game/ui/UIPlayPanel.h"

void EnemyController::OnStart(ActionTrigger* owner) {
    // An enemy built asleep is left unwired and unsubscribed here; the waking calls subscribe for
    // that reason.
    if (!gameObject().activeInHierarchy()) return;
    actionTrigger = owner;
    enemyAnimController = GetComponent<EnemyAnimController>();
    enemyAimController = GetComponent<EnemyAimController>();
    enemyEffectController = GetComponent<EnemyEffectController>();
    enemyFire = GetComponent<EnemyFire>();
    trans = &transform();
    rigi = GetComponent<engine::RigidBody2D>();
    // Goes before EnemyFire, whose OnStart needs the figure that the animation controller may have
    // to look up first.
    if (EnemyAnimController* anim = enemyAnimController.get()) anim->OnStart();
    if (EnemyAimController* aim = enemyAimController.get()) aim->OnStart();
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->OnStart(isBoss);
    if (EnemyFire* fire = enemyFire.get()) fire->OnStart();
    isAlive = true;
    isActive = false;
    aimIndex = 0;
    wasStartAim = false;
    wasPlayDieAnimWhenCollision = false;
    fireIndex = 0;
    animIndex = 0;
    animCompleteCount = 0;
    currentHealth = maxHealth;
    // Listened to from the build on (the handler ignores a sleeping enemy): waking a group in play
    // then builds no handler.
    Subscribe();
    if (EnemyAnimController* anim = enemyAnimController.get()) {
        // Removing first keeps a repeated OnStart from adding a second handler.
        anim->onAnimComplete.Remove(this, &EnemyController::OnAnimComplete);
        anim->onAnimComplete.Add(this, &EnemyController::OnAnimComplete);
    }
    if (EnemyBalloon* balloon = enemyBalloon.get()) {
        balloon->OnStart();
        Play(AnimName::n7_pose01_char, true);  // hanging under the balloon
    }
}

void EnemyController::ActionActive() {
    if (!isAlive) return;
    // Just the aim window starts over; animIndex and fireIndex keep the values they had.
    aimIndex = 0;
    isActive = true;
    wasStartAim = false;
    Subscribe();  // already listening unless it was built asleep
}

void EnemyController::ActionDeactive() {
    aimIndex = 0;
    isActive = false;
    wasStartAim = false;
    if (EnemyAimController* aim = enemyAimController.get()) aim->StopAim();
}

void EnemyController::BossActive(int index) {
    if (!isAlive) return;
    bossTriggerIndex = index;
    isActive = true;
    if (index >= 0 && index < static_cast<int>(bossAimAndFireTimes.size())) {
        const BossAimAndFireTime& schedule = bossAimAndFireTimes[static_cast<size_t>(index)];
        // The schedule is copied, so ClearSchedule can empty the working lists while
        // bossAimAndFireTimes stays whole for later boss points.
        aimTimes = schedule.aimTimes;
        enemyFireTime = schedule.bossFireTime;
    } else {
        ClearSchedule();  // this boss point only plays animations
    }
    wasStartAim = false;
    aimIndex = 0;
    // The animation list stays the same from one boss point to the next, but it is played from its
    // start again.
    animIndex = 0;
    fireIndex = 0;
    Subscribe();
}

// Unlike ActionDeactive, this also empties the working schedule, so nothing is left to aim or fire
// until BossActive loads another.
void EnemyController::BossDeactive() {
    aimIndex = 0;
    isActive = false;
    wasStartAim = false;
    if (EnemyAimController* aim = enemyAimController.get()) aim->StopAim();
    ClearSchedule();
}

void EnemyController::Active() { gameObject().SetActive(true); }
void EnemyController::Deactive() { gameObject().SetActive(false); }
bool EnemyController::IsActive() const { return gameObject().activeSelf(); }

void EnemyController::TakeDamage(engine::Vector3 pos, engine::Vector2 velocity, int damage, bool isHead) {
    // A dead body still bleeds.
    DeathRules::Bleed(pos, velocity, isHead ? headTrans.get() : bodyTrans.get());
    if (!isAlive) return;
    // A head hit counts double: with 3 health, damage 1 to the head leaves 1, and to the body 2.
    currentHealth -= isHead ? damage * 2 : damage;
    // Reported before the death check, so that the bar also shows the last hit.
    if (isBoss) ReportBossHealth();
    if (currentHealth <= 0) {
        KillEnemy(pos, velocity, isHead);
        return;
    }
    if (!isBoss) return;
    // A hit boss stops its attack until the next boss point wakes it.
    BossDeactive();
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->BossHit();
    const bool facingLeft = FacingLeft();
    // A shot flying right (x >= 0) meets the front of a boss facing left, and one flying left the
    // front of a boss facing right; otherwise it struck from behind.
    const bool facingShot = (velocity.x >= 0 && facingLeft) || (velocity.x < 0 && !facingLeft);
    AnimName hit = isHead ? (facingShot ? AnimName::n8_bosshit_head_front : AnimName::n8_bosshit_head_back)
                          : (facingShot ? AnimName::n8_bosshit_body : AnimName::n8_bosshit_body_back);
    Play(hit, false);
    // Queued behind the hit reaction, so the boss returns to idle once that has played.
    if (EnemyAnimController* anim = enemyAnimController.get()) anim->AddAnim(AnimName::idle, 1, true);
}

void EnemyController::KillEnemy(engine::Vector3 pos, engine::Vector2 velocity, bool isHead) {
    if (!isAlive) return;
    // Cleared before the calls below, so that anything they set off can't kill this enemy a second
    // time.
    isAlive = false;
    if (isHead) {
        if (UIEffectManager* ui = UIEffectManager::instance)
            if (EffectHeadShoot* popup = ui->GetEffectHeadShoot()) {
                popup->Setup(pos);
                popup->DoEffect();
            }
        if (PlayerController* hero = PlayerController::instance) hero->OnHeadShootEnemy();
    }
    // The velocity is normalized, so the push depends on deadGainVelocity and not on how fast the
    // bullet flew.
    Throw(velocity.normalized() * deadGainVelocity);
    const DeathRules::ShotDeath death = DeathRules::ForShot(velocity, isHead, FacingLeft(), engine::Random::value());
    Play(death.anim, false);
    if (death.then)
        if (EnemyAnimController* anim = enemyAnimController.get()) anim->AddAnim(*death.then, 1, false);
    if (death.colliderAnim) colliderAnim = *death.colliderAnim;
    // Marks the landing as already played: OnCollisionEnter2D will still stop the body, but keeps
    // the current death pose.
    if (death.skipLanding) wasPlayDieAnimWhenCollision = true;
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->Die();
    ReportKill(isHead);
}

void EnemyController::OnInteractedWithExplosion(engine::Vector2 centre, float radius) {
    if (!isAlive) return;
    // An explosion kills outright, whatever health is left, and the boss is no exception.
    isAlive = false;
    const engine::Vector3 p = GetTransform()->position();
    Throw(DeathRules::ExplosionImpulse({p.x, p.y}, centre, radius, minExplosionForce, maxExplosionForce));
    Play(DeathRules::ExplosionAnim({p.x, p.y}, centre, FacingLeft()), false);
    ReportKill(false);
}

void EnemyController::OnInteractedWithDumbbell() {
    if (!isAlive) return;
    isAlive = false;
    Play(AnimName::n7_pose02_die3, false);
    // The true makes the hero count this as a head kill; a popped balloon is reported the same
    // way, an explosion is not.
    ReportKill(true);
}

void EnemyController::OnBalloonDestroy() {
    if (!isAlive) return;
    isAlive = false;
    Play(AnimName::n4_die_back3, false);
    // Set now but played by OnCollisionEnter2D, so the falling pose lasts until the body touches
    // something.
    colliderAnim = AnimName::n4_die_back4;  // when the falling body lands
    ReportKill(true);
}

void EnemyController::OnKill_Player() {
    if (isBoss) BossDeactive();
    else ActionDeactive();
    // A dead enemy keeps its death pose instead of jumping back to idle.
    if (isAlive) Play(AnimName::idle, true);
}

void EnemyController::OnCurrentActionTimeUpdate(float t) {
    if (!isAlive || !isActive) return;
    if (const AnimTime* entry = Timeline::StepAnim(&animTimes, animIndex, animCompleteCount, t))
        if (EnemyAnimController* anim = enemyAnimController.get()) anim->PlayAnim(*entry);
    // Kept before StepWindow, which is handed aimIndex and can move it, so that StartAim gets the
    // window that has just opened.
    const int aimEntry = aimIndex;
    switch (Timeline::StepWindow(&aimTimes, aimIndex, wasStartAim, t)) {
        case Timeline::WindowStep::Opened:
            if (EnemyAimController* aim = enemyAimController.get()) aim->StartAim(aimTimes[static_cast<size_t>(aimEntry)]);
            break;
        case Timeline::WindowStep::Closed:
            if (EnemyAimController* aim = enemyAimController.get()) aim->StopAim();
            break;
        default: break;
    }
    // One shot per tick at most, wherever the gun points.
    const std::vector<float>& fireTimes = enemyFireTime.fireTimes;
    // With shots at 1.0 and 1.2, a tick at 1.5 fires the first and the next tick the second: late
    // shots are spread over ticks, not dropped. The index is checked before the list is read, so
    // an empty list fires nothing.
    if (enemyFireTime.doFire && fireIndex >= 0 && fireIndex < static_cast<int>(fireTimes.size()) &&
        t >= fireTimes[static_cast<size_t>(fireIndex)]) {
        ++fireIndex;
        if (EnemyFire* fire = enemyFire.get()) fire->Fired();
    }
}

void EnemyController::OnAnimComplete(const std::string& animName) {
    // A death animation that ends must not move the timeline on to its next entry.
    if (!isAlive) return;
    if (const AnimTime* entry = Timeline::OnAnimComplete(&animTimes, animIndex, animCompleteCount, animName))
        if (EnemyAnimController* anim = enemyAnimController.get()) anim->PlayAnim(*entry);
}

void EnemyController::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isAlive) return;
    // Each contact of a dead body stops its motion, but colliderAnim plays on the first one at
    // most.
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    Play(colliderAnim, false);
}

void EnemyController::OnDestroy() {
    // The clock event is static and can outlive this enemy, so the handler has to be taken off
    // here.
    Unsubscribe();
    if (EnemyAnimController* anim = enemyAnimController.get()) anim->onAnimComplete.Remove(this, &EnemyController::OnAnimComplete);
}

void EnemyController::Subscribe() {
    if (subscribed_) return;  // a boss woken twice listens once
    ActionTimeController::onCurrentActionTimeUpdate.Add(this, &EnemyController::OnCurrentActionTimeUpdate);
    subscribed_ = true;
}

void EnemyController::Unsubscribe() {
    if (!subscribed_) return;
    ActionTimeController::onCurrentActionTimeUpdate.Remove(this, &EnemyController::OnCurrentActionTimeUpdate);
    subscribed_ = false;
}

// Every death is reported, the boss's too: a boss level ends when its boss dies, however it died.
void EnemyController::ReportKill(bool isHead) {
    if (isBoss) {
        // The boss is put to sleep before the others are told, and no action point is notified,
        // since it belongs to none.
        BossDeactive();
        if (GameplayController* gameplay = GameplayController::instance) gameplay->OnKill_Boss();
        if (PlayerController* hero = PlayerController::instance) hero->OnKill_Boss();
        return;
    }
    ActionDeactive();
    if (GameplayController* gameplay = GameplayController::instance) gameplay->OnKill_Enemy();
    if (PlayerController* hero = PlayerController::instance) hero->OnKill_Enemy(isHead);
    if (ActionTrigger* owner = actionTrigger.get()) owner->OnKill_Enemy();
}

void EnemyController::ReportBossHealth() {
    // An overkill shows an empty bar, not a negative one.
    if (UIPlayPanel* hud = UIPlayPanel::instance)
        hud->OnBossTakeDamage(static_cast<float>(std::max(0, currentHealth)), static_cast<float>(maxHealth));
}

void EnemyController::ClearSchedule() {
    aimTimes.clear();
    // An empty list is enough to stop the shooting, so doFire can stay as it is.
    enemyFireTime.fireTimes.clear();
}

void EnemyController::Play(AnimName animName, bool loop) {
    if (EnemyAnimController* anim = enemyAnimController.get()) anim->PlayAnim(animName, 1, loop);
}

void EnemyController::Throw(engine::Vector2 impulse) {
    if (engine::RigidBody2D* body = rigi.get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

bool EnemyController::FacingLeft() const {
    const EnemyAnimController* anim = enemyAnimController.get();
    // Without an animation controller the enemy counts as facing right.
    return anim && anim->isFlip;
}
