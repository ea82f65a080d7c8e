/*
 * Plays a particle burst on the animator's hand-down event: Awake subscribes and keeps a weak
 * reference, through which OnDestroy unsubscribes if the animator still exists; without an
 * animator or a particle system nothing happens.
 */
#include "game/levelflow/HandRate.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIAnimator.h"

void HandRate::OnHandDown() {
    if (particleSystem) particleSystem->Play();
}

void HandRate::Awake() {
    if (auto* animator = gameObject().GetComponent<engine::UIAnimator>()) {
        animator_ = animator;
        animator->onAnimationEvent.Add(this, &HandRate::OnAnimationEvent);
    }
}

void HandRate::OnDestroy() {
    if (engine::UIAnimator* animator = animator_.get()) animator->onAnimationEvent.Remove(this, &HandRate::OnAnimationEvent);
}

void HandRate::OnAnimationEvent(const std::string& name) {
    if (name == kHandDownEvent) OnHandDown();
}
