/*
 * Turns bullets, blasts and weights into lost health and a single death, and eases the health bar
 * towards what is left. The isAlive flag guards each way to die, so the first one wins and the
 * kill is reported once. OnStart has to run first, since it fetches the components and sets the
 * health and bar widths. Damage only moves a target width, which Update then approaches frame by
 * frame; after death, the first collision can swap the death animation for a landing one.
 */
#include "game/challenge/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody2D.h"
#include "game/challenge/EnemyEffectController.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/PlayerController.h"
#include "game/opponents/DeathRules.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/presentation/EffectHeadShoot.h"
#include "game/presentation/UIEffectManager.h"

namespace Ricolet {

namespace {

void ReportKill() {
    if (GameplayController* flow = GameplayController::instance.get()) flow->OnKill_Enemy();
}
}  // namespace

void EnemyController::OnStart() {
    enemyAnimController = GetComponent<::EnemyAnimController>();
    enemyEffectController = GetComponent<EnemyEffectController>();
    trans = &transform();
    rigi = GetComponent<engine::RigidBody2D>();
    if (::EnemyAnimController* anim = enemyAnimController.get()) anim->OnStart();
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->OnStart();
    // An enemy switched off at this point starts as dead, so hits on it change no health and
    // report no kill.
    isAlive = gameObject().activeSelf();
    wasPlayDieAnimWhenCollision = false;
    currentHealth = maxHealth;
    if (engine::GameObject* bar = healthBar.get()) bar->SetActive(maxHealth > 1);
    if (engine::GameObject* fill = healthFill.get()) {
        const engine::Vector3 s = fill->transform().localScale();
        currentHealthFillSize = {defaultWidth * s.x, s.y};
    }
    // All three start equal, so Update has nothing to ease until damage lowers the target.
    defaultWidth = targetWidth = currentWidth = currentHealthFillSize.x;
}

// Without an animation controller this gives false, so the enemy counts as facing right.
bool EnemyController::FacingLeft() const {
    const ::EnemyAnimController* anim = enemyAnimController.get();
    return anim && anim->isFlip;
}

void EnemyController::Play(AnimName anim, bool loop) {
    if (::EnemyAnimController* a = enemyAnimController.get()) a->PlayAnim(anim, 1, loop);
}

void EnemyController::Throw(engine::Vector2 impulse) {
    if (engine::RigidBody2D* body = rigi.get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void EnemyController::TakeDamage(engine::Vector3 position, engine::Vector2 velocity, int damage, bool isHead) {
    // Bleeding comes before the alive check, so shots into a dead body still draw blood.
    DeathRules::Bleed(position, velocity, isHead ? headTrans.get() : bodyTrans.get());
    if (!isAlive) return;
    // With damage 1, an enemy on 2 points dies from a head hit but keeps 1 point after a body hit.
    currentHealth -= isHead ? damage * 2 : damage;
    if (currentHealth <= 0) {
        // Clamped because the bar's target width is computed from this value and must not go
        // negative.
        currentHealth = 0;
        KillEnemy(position, velocity, isHead);
    } else {
        if (EnemyEffectController* effects = enemyEffectController.get()) effects->Hit();
        // A bullet flying right meets a left-facing enemy from the front. An x of 0, straight up
        // or down, counts as flying right.
        const bool front = (velocity.x >= 0 && FacingLeft()) || (velocity.x < 0 && !FacingLeft());
        const AnimName reaction = isHead ? (front ? AnimName::n8_bosshit_head_front : AnimName::n8_bosshit_head_back)
                                         : (front ? AnimName::n8_bosshit_body : AnimName::n8_bosshit_body_back);
        Play(reaction, false);
        if (::EnemyAnimController* a = enemyAnimController.get()) a->AddAnim(AnimName::idle, 1, true);
    }
    OnChangeHealth();
}

void EnemyController::KillEnemy(engine::Vector3 position, engine::Vector2 velocity, bool isHead) {
    if (!isAlive) return;
    // Cleared first, so a further hit can't repeat the death; it also lets OnCollisionEnter2D
    // start reacting to contacts.
    isAlive = false;
    if (isHead) {
        if (UIEffectManager* ui = UIEffectManager::instance)
            if (EffectHeadShoot* popup = ui->GetEffectHeadShoot()) {
                popup->Setup(position);
                popup->DoEffect();
            }
        if (PlayerController* hero = PlayerController::instance.get()) hero->OnHeadShootEnemy();
    }
    Throw(velocity.normalized() * deadGainVelocity);
    // With a NaN x no shot animation is chosen and colliderAnim keeps its value, but the death
    // effect and the kill report still follow.
    if (!std::isnan(velocity.x)) {
        const DeathRules::ShotDeath death = DeathRules::ForShot(velocity, isHead, FacingLeft(), engine::Random::value());
        Play(death.anim, false);
        if (death.then)
            if (::EnemyAnimController* a = enemyAnimController.get()) a->AddAnim(*death.then, 1, false);
        if (death.colliderAnim) colliderAnim = *death.colliderAnim;
        // Marking the landing as already played keeps this death's animation through the first
        // contact, which still stops the body.
        if (death.skipLanding) wasPlayDieAnimWhenCollision = true;
    }
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->Die();
    ReportKill();
}

// Kills at once whatever health is left. It bypasses KillEnemy, so neither the head shot popup nor
// the effect controller's Die is triggered here.
void EnemyController::OnInteractedWithExplosion(engine::Vector2 centre, float radius) {
    if (!isAlive) return;
    currentHealth = 0;
    isAlive = false;
    const engine::Vector3 p = transform().position();
    const engine::Vector2 at{p.x, p.y};
    Throw(DeathRules::ExplosionImpulse(at, centre, radius, minExplosionForce, maxExplosionForce,
                                       DeathRules::kChallengeBlastLift));
    const AnimName anim = DeathRules::ExplosionAnim(at, centre, FacingLeft());
    Play(anim, false);
    colliderAnim = anim == AnimName::n2_die_intheair_front ? AnimName::n9_die_frontface2 : AnimName::n4_die_back4;
    ReportKill();
    OnChangeHealth();
}

void EnemyController::OnInteractedWithDumbbell() {
    if (!isAlive) return;
    currentHealth = 0;
    isAlive = false;
    Play(AnimName::n7_pose02_die3, false);
    ReportKill();
    OnChangeHealth();
    transform().SetLocalScale({1, 1, 1});
}

void EnemyController::Active() { gameObject().SetActive(true); }
void EnemyController::Deactive() { gameObject().SetActive(false); }
bool EnemyController::IsActive() const { return gameObject().activeSelf(); }

void EnemyController::OnChangeHealth() {
    // The cast keeps the fraction that integer division would drop: 3 of 4 points on a 3.36 bar
    // gives 2.52. With a single hit point the target never moves.
    if (maxHealth > 1) targetWidth = defaultWidth * static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

void EnemyController::ApplyFillWidth() {
    engine::GameObject* fill = healthFill.get();
    // The width check also protects the division below.
    if (!fill || defaultWidth <= 0) return;
    const engine::Vector3 s = fill->transform().localScale();
    currentHealthFillSize.x = currentWidth;
    fill->transform().SetLocalScale({currentWidth / defaultWidth, s.y, s.z});
}

void EnemyController::Update() {
    if (currentWidth == targetWidth) return;
    // Each frame covers a share of the remaining gap: speed 10 and a 0.016 s frame give 0.16. The
    // cap at 1 stops a long frame from overshooting. Unscaled time keeps the bar moving while the
    // game is slowed.
    const float t = std::min(speedWidth * engine::Time::unscaledDeltaTime, 1.f);
    currentWidth += (targetWidth - currentWidth) * t;
    // Close enough is there: an easing that never lands would keep the bar from hiding.
    if (std::fabs(currentWidth - targetWidth) < 1e-3f) currentWidth = targetWidth;
    ApplyFillWidth();
    // The exact comparison works because the snap above lands on the target, which is 0 once
    // health is gone.
    if (currentWidth == 0) {
        targetWidth = 0;
        if (engine::GameObject* bar = healthBar.get()) bar->SetActive(false);
    }
}

void EnemyController::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isAlive) return;
    // Each contact after death stops the body, while the landing animation below plays only on the
    // first.
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    Play(colliderAnim, false);
}

}  // namespace Ricolet
