/*
 * Turns requests for a named animation into entries on two skeleton tracks. OnStart finds the
 * parts, puts the hero in idle and only then hooks the skeleton's events, whose handlers stay
 * registered until OnDestroy. Both PlayAnim overloads set the tracks, the time scale shared by
 * them and the aim weight together, while AddAnim queues behind what is playing. Update hands the
 * crosshair's position to the aim.
 */
#include "game/player/PlayerAnimController.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerWeapon.h"

namespace {
constexpr std::string_view kShoot = "shoot";
constexpr std::string_view kDefaultSkin = "01";
}  // namespace

void PlayerAnimController::OnDestroy() { Unsubscribe(); }

void PlayerAnimController::OnStart() {
    playerEffectController = GetComponent<PlayerEffectController>();
    playerWeapon = GetComponent<PlayerWeapon>();
    if (!anim) anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (anim && !animTrans) animTrans = &anim->gameObject();
    // Resets the flag without touching the scale, so the figure must stand unmirrored at this
    // point.
    isFlip = false;
    PlayAnim(AnimName::idle, 1, true);
    Subscribe();
}

void PlayerAnimController::Subscribe() {
    engine::SkeletonAnimation* a = anim.get();
    // The first token stands for all three handlers: a second call would otherwise register them
    // twice. Without a skeleton nothing is registered, and a later call can still succeed.
    if (updatedToken_ || !a) return;
    updatedToken_ = a->onUpdated.Add([this](engine::SkeletonAnimation&) {
        if (PlayerWeapon* w = playerWeapon.get()) w->UpdateSprite();
    });
    completeToken_ = a->state().onComplete.Add([this](engine::TrackEntry& entry) { onAnimComplete.Invoke(entry.animationName()); });
    eventToken_ = a->state().onEvent.Add([this](engine::TrackEntry&, const std::string& name) {
        PlayerEffectController* e = playerEffectController.get();
        if (!e) return;
        if (name == "runL") e->RunLeft();
        else if (name == "runR") e->RunRight();
        else if (name == "landing") e->Landing();
        else if (name == "jump") e->Jumping();
        else if (name == "sliding") e->StartSliding();
    });
}

// The handlers capture this, so they must be gone before the component is. The tokens are zeroed
// even when the skeleton has already died, which lets Subscribe run again.
void PlayerAnimController::Unsubscribe() {
    engine::SkeletonAnimation* a = anim.get();
    if (a && updatedToken_) {
        a->onUpdated.Remove(updatedToken_);
        a->state().onComplete.Remove(completeToken_);
        a->state().onEvent.Remove(eventToken_);
    }
    updatedToken_ = completeToken_ = eventToken_ = 0;
}

bool PlayerAnimController::HasAnimation(std::string_view name) const {
    const engine::SkeletonAnimation* a = anim.get();
    return a && a->skeleton().data().FindAnimation(name) != nullptr;
}

void PlayerAnimController::SetWeight(float weight) {
    if (engine::SkeletonAnimation* a = anim.get()) a->aim.weight = weight;
}

float PlayerAnimController::crosshairWeight() const {
    const engine::SkeletonAnimation* a = anim.get();
    return a ? a->aim.weight : 0;
}

// Runs before a new animation is set. Going from one sliding animation to another keeps the slide
// effect alive; a change to anything else ends it.
void PlayerAnimController::StopSlidingUnless(std::string_view name) {
    if (IsSlidingAnim(name)) return;
    if (PlayerEffectController* e = playerEffectController.get()) e->EndSliding();
}

void PlayerAnimController::PlayAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* a = anim.get();
    if (!a) return;
    const std::string_view name = AnimNameText(animName);
    if (HasAnimation(name)) {
        // The scale belongs to the whole state, so both tracks speed up or slow down together. The
        // sign is dropped: -1.5 plays at 1.5.
        a->state().timeScale = std::fabs(timeScale);
        StopSlidingUnless(name);
        // A reload leaves the legs alone, so a running hero keeps running while the arms reload.
        if (animName != AnimName::n1_changebullets) trackEntry = a->state().SetAnimation(0, name, loop);
        trackEntry = a->state().SetAnimation(1, name, loop);
        SetWeight(0);
    }
    if (PlayerWeapon* w = playerWeapon.get()) w->UpdateSprite();
}

void PlayerAnimController::PlayAnim(const AnimTime& animTime) {
    engine::SkeletonAnimation* a = anim.get();
    if (!a) return;
    const std::string_view name = animTime.animName;
    if (HasAnimation(name)) {
        a->state().timeScale = std::fabs(animTime.animTimeScale);
        StopSlidingUnless(name);
        trackEntry = a->state().SetAnimation(0, name, animTime.loop);
        // With shootAnim the body keeps the named animation on track 0 while track 1 shoots, and
        // weight 1 lets the arms follow the crosshair. Otherwise both tracks play the same name
        // and the aim is switched off.
        if (animTime.shootAnim) {
            trackEntry = a->state().SetAnimation(1, kShoot, animTime.loop);
            SetWeight(1);
        } else {
            trackEntry = a->state().SetAnimation(1, name, animTime.loop);
            SetWeight(0);
        }
    }
    if (PlayerWeapon* w = playerWeapon.get()) w->UpdateSprite();
}

// Queues the animation on both tracks. The time scale takes effect at once, so it also changes the
// speed of what is still playing.
void PlayerAnimController::AddAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* a = anim.get();
    const std::string_view name = AnimNameText(animName);
    if (!a || !HasAnimation(name)) return;
    a->state().timeScale = std::fabs(timeScale);
    a->state().AddAnimation(0, name, loop, 0);
    a->state().AddAnimation(1, name, loop, 0);
}

void PlayerAnimController::FlipAnim(bool flip) {
    // The mirror is a sign change, not a fixed value: x scale 1 becomes -1, and a repeated request
    // for the same side would turn it back to 1 without this check.
    if (flip == isFlip) return;
    if (engine::GameObject* t = animTrans.get()) {
        engine::Vector3 s = t->transform().localScale();
        s.x = -s.x;
        t->transform().SetLocalScale(s);
    }
    isFlip = flip;
}

void PlayerAnimController::Clear() {
    if (engine::SkeletonAnimation* a = anim.get()) a->state().ClearTrack(0);
    PlayAnim(AnimName::idle, 1, true);
    if (isFlip) FlipAnim(false);
}

void PlayerAnimController::ChangeSkin(const std::string& skin) {
    engine::SkeletonAnimation* a = anim.get();
    if (!a) return;
    auto apply = [a](std::string_view name) {
        if (!a->skeleton().SetSkin(name)) return false;
        // A new skin alone leaves the slots with their old attachments; the setup pose picks up
        // the new ones, and UpdatePose applies the current animation over it.
        a->skeleton().SetSlotsToSetupPose();
        a->UpdatePose();
        return true;
    };
    if (apply(skin)) return;
    engine::Log::Error(engine::Format("ChangePlayerSkin {0}: FAIL", skin));
    apply(kDefaultSkin);
}

void PlayerAnimController::Update() {
    engine::SkeletonAnimation* a = anim.get();
    engine::GameObject* target = crosshairTarget.get();
    // Without a crosshair object the last aim point stays in place.
    if (!a || !target) return;
    const engine::Vector3 p = target->transform().position();
    a->aimTarget = {p.x, p.y};
}
