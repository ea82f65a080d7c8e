/*
 * Takes a hostage from alive to dead once, by bullet or blast: it hides the speech bubble, throws
 * the body, plays a death animation and tells the hero. The isAlive flag makes the death count
 * once even when both hit boxes are struck. Later contacts stop the thrown body and play the
 * landing animation at most once per life.
 */
#include "game/opponents/HostageController.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody2D.h"
#include "game/opponents/DeathRules.h"
#include "game/opponents/HostageAnimController.h"
#include "game/player/PlayerController.h"

void HostageController::OnStart() {
    trans = &transform();
    rigi = GetComponent<engine::RigidBody2D>();
    hostageAnimController = GetComponent<HostageAnimController>();
    if (HostageAnimController* anim = hostageAnimController.get()) anim->OnStart();
    if (engine::GameObject* bubble = chat.get()) bubble->SetActive(true);
    isAlive = true;
    wasPlayDieAnimWhenCollision = false;
}

void HostageController::Deactive() { gameObject().SetActive(false); }

void HostageController::KillHostage(engine::Vector3 pos, engine::Vector2 velocity, bool isHead) {
    HideChat();
    // Comes before the alive test, so a dead hostage still bleeds when shot.
    DeathRules::Bleed(pos, velocity, isHead ? headTrans.get() : bodyTrans.get());
    if (!isAlive) return;
    isAlive = false;
    // Only the direction of the shot counts: a velocity of (3, 4) becomes (0.6, 0.8), and with the
    // default gain of 2 the impulse is (1.2, 1.6).
    Throw(velocity.normalized() * deadGainVelocity);
    const DeathRules::ShotDeath death = DeathRules::ForShot(velocity, isHead, FacingLeft(), engine::Random::value());
    if (HostageAnimController* anim = hostageAnimController.get()) {
        anim->PlayAnim(death.anim, 1, false);
        // Queued behind the first animation, which plays to its end.
        if (death.then) anim->AddAnim(*death.then, 1, false);
    }
    if (death.colliderAnim) colliderAnim = *death.colliderAnim;
    // Marks the landing as already played, so a later contact only stops the body.
    if (death.skipLanding) wasPlayDieAnimWhenCollision = true;
    if (PlayerController* hero = PlayerController::instance) hero->OnKill_Hostage();
}

void HostageController::OnInteractedWithExplosion(engine::Vector2 centre, float radius) {
    HideChat();
    if (!isAlive) return;
    isAlive = false;
    const engine::Vector3 p = transform().position();
    Throw(DeathRules::ExplosionImpulse({p.x, p.y}, centre, radius, minExplosionForce, maxExplosionForce));
    if (HostageAnimController* anim = hostageAnimController.get())
        anim->PlayAnim(DeathRules::ExplosionAnim({p.x, p.y}, centre, FacingLeft()), 1, false);
    if (PlayerController* hero = PlayerController::instance) hero->OnKill_Hostage();
}

void HostageController::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    // A living hostage touches the ground too, and that must not trigger a landing.
    if (isAlive) return;
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    if (HostageAnimController* anim = hostageAnimController.get()) anim->PlayAnim(colliderAnim, 1, false);
}

void HostageController::HideChat() {
    if (engine::GameObject* bubble = chat.get()) bubble->SetActive(false);
}

void HostageController::Throw(engine::Vector2 impulse) {
    if (engine::RigidBody2D* body = rigi.get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

// Without an animation controller the hostage counts as facing right.
bool HostageController::FacingLeft() const {
    const HostageAnimController* anim = hostageAnimController.get();
    return anim && anim->isFlip;
}
