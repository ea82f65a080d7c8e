/*
 * Drives the hostage's figure: OnStart picks a skin, starts the looping help pose and hooks the
 * figure's events, and later calls replace or queue animations on track 0. The gun slots are
 * looked up once by index and emptied again after each change of animation. The hooks capture this
 * component, so they must be removed before it goes away.
 */
#include "game/opponents/HostageAnimController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/opponents/HostageController.h"

void HostageAnimController::OnStart() {
    hostageController = GetComponent<HostageController>();
    if (!anim) anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    animTrans = &figure->gameObject();
    // The figure's x scale decides the facing and overwrites any value set earlier.
    isFlip = figure->transform().localScale().x < 0;
    engine::Skeleton& skeleton = figure->skeleton();
    const engine::Slot* gun = skeleton.FindSlot("gun");
    const engine::Slot* gun2 = skeleton.FindSlot("gun2");
    gunSlot = gun ? skeleton.SlotIndex(*gun) : -1;
    gun2Slot = gun2 ? skeleton.SlotIndex(*gun2) : -1;
    if (!hostageAnimSkin.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(hostageAnimSkin.size()));
        skeleton.SetSkin(hostageAnimSkin[static_cast<size_t>(i)]);
    }
    // Brings in the attachments of the chosen skin, which may include a gun.
    skeleton.SetSlotsToSetupPose();
    figure->UpdatePose();
    PlayAnim(AnimName::n5_help, 1, true);
    // The skeleton is shared with armed figures: its hands are emptied after everything that may
    // put a gun back.
    Unsubscribe();
    subscribed_ = figure;
    // Tokens are kept because removal needs them; the Unsubscribe above keeps a second OnStart
    // from doubling the handlers.
    updatedToken_ = figure->onUpdated.Add([this](engine::SkeletonAnimation&) { EmptyGunSlots(); });
    startToken_ = figure->state().onStart.Add([this](engine::TrackEntry&) { EmptyGunSlots(); });
    completeToken_ = figure->state().onComplete.Add([this](engine::TrackEntry&) { EmptyGunSlots(); });
    EmptyGunSlots();
}

void HostageAnimController::PlayAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    engine::AnimationState& state = figure->state();
    state.ClearTrack(0);
    // The time scale belongs to the whole state, not to one entry, so AddAnim also changes the
    // speed of what is playing now.
    state.timeScale = timeScale;
    if (engine::TrackEntry* entry = state.SetAnimation(0, AnimNameText(animName), loop)) trackEntry = entry;
    EmptyGunSlots();
}

void HostageAnimController::AddAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    figure->state().timeScale = timeScale;
    figure->state().AddAnimation(0, AnimNameText(animName), loop, 0);
    EmptyGunSlots();
}

void HostageAnimController::OnDestroy() { Unsubscribe(); }

void HostageAnimController::EmptyGunSlots() {
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    std::vector<engine::Slot>& slots = figure->skeleton().slots();
    // An index of -1 marks a slot the skeleton does not have.
    for (int index : {gunSlot, gun2Slot})
        if (index >= 0 && index < static_cast<int>(slots.size())) slots[static_cast<size_t>(index)].SetAttachment(nullptr);
}

void HostageAnimController::Unsubscribe() {
    // The weak reference yields null if the figure was destroyed first, and there is then nothing
    // to remove from.
    if (engine::SkeletonAnimation* figure = subscribed_.get()) {
        figure->onUpdated.Remove(updatedToken_);
        figure->state().onStart.Remove(startToken_);
        figure->state().onComplete.Remove(completeToken_);
    }
    subscribed_ = nullptr;
}
