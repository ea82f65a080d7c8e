/*
 * Turns the first deadly hit on a hostage into a throw, a death animation and one report to the
 * level. The bullet, blast and weight paths each test and clear isAlive, so whichever comes first
 * shuts out the others. After death, collisions take over: they stop the body and play its landing
 * animation once. OnStart has to run before any of this, as it finds the body and the animator
 * that the helpers use.
 */
#include "game/challenge/HostageController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody2D.h"
#include "game/challenge/GameplayController.h"
#include "game/opponents/DeathRules.h"
#include "game/opponents/HostageAnimController.h"

namespace Ricolet {

namespace {

void ReportDeath() {
    if (GameplayController* flow = GameplayController::instance.get()) flow->OnKill_Hostage();
}
}  // namespace

void HostageController::OnStart() {
    hostageAnimController = GetComponent<::HostageAnimController>();
    rigi = GetComponent<engine::RigidBody2D>();
    trans = &transform();
    if (::HostageAnimController* anim = hostageAnimController.get()) anim->OnStart();
    HideChat();
    isAlive = true;
    wasPlayDieAnimWhenCollision = false;
}

bool HostageController::FacingLeft() const {
    const ::HostageAnimController* anim = hostageAnimController.get();
    return anim && anim->isFlip;
}

void HostageController::Play(AnimName anim) {
    if (::HostageAnimController* a = hostageAnimController.get()) a->PlayAnim(anim, 1, false);
}

void HostageController::Throw(engine::Vector2 impulse) {
    if (engine::RigidBody2D* body = rigi.get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void HostageController::HideChat() {
    if (engine::GameObject* bubble = chat.get()) bubble->SetActive(false);
}

void HostageController::KillHostage(engine::Vector3 position, engine::Vector2 velocity, bool isHead) {
    HideChat();
    // Blood comes before the isAlive test, so bullets that strike a dead hostage still draw it,
    // but do nothing more.
    DeathRules::Bleed(position, velocity, isHead ? headTrans.get() : bodyTrans.get());
    if (!isAlive) return;
    isAlive = false;
    // Only the bullet's direction counts, not its speed: with a gain of 5, a velocity of (30, 40)
    // gives an impulse of (3, 4).
    Throw(velocity.normalized() * deadGainVelocity);
    if (!std::isnan(velocity.x)) {
        const DeathRules::ShotDeath death = DeathRules::ForShot(velocity, isHead, FacingLeft(), engine::Random::value());
        Play(death.anim);
        if (death.then)
            if (::HostageAnimController* a = hostageAnimController.get()) a->AddAnim(*death.then, 1, false);
        if (death.colliderAnim) colliderAnim = *death.colliderAnim;
        // Marking the landing as already played keeps OnCollisionEnter2D from replacing this
        // death's own animation.
        if (death.skipLanding) wasPlayDieAnimWhenCollision = true;
    }
    ReportDeath();
}

void HostageController::OnInteractedWithExplosion(engine::Vector2 centre, float radius) {
    if (!isAlive) return;
    isAlive = false;
    HideChat();
    const engine::Vector3 p = transform().position();
    const engine::Vector2 at{p.x, p.y};
    Throw(DeathRules::ExplosionImpulse(at, centre, radius, minExplosionForce, maxExplosionForce,
                                       DeathRules::kChallengeBlastLift));
    Play(DeathRules::ExplosionAnim(at, centre, FacingLeft()));
    ReportDeath();
}

void HostageController::OnInteractedWithDumbbell() {
    if (!isAlive) return;
    isAlive = false;
    HideChat();
    // A weight plays a fixed animation and gives no throw, unlike a bullet or a blast.
    Play(AnimName::n7_pose02_die3);
    ReportDeath();
}

void HostageController::Deactive() { gameObject().SetActive(false); }
bool HostageController::IsActive() const { return gameObject().activeInHierarchy(); }

void HostageController::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isAlive) return;
    // This stands before the landing test on purpose of order: each new contact of a dead body
    // stops it, while the animation below plays only at the first.
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    Play(colliderAnim);
}

}  // namespace Ricolet
