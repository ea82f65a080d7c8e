#pragma once
// Plays the hero's skeleton: track 0 for the whole body, track 1 for the upper body and arms; mirrors
// it to face left; switches skins; passes completions on to the controller and timing events (steps,
// jump, landing, slide) to the effects.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "game/levelflow/ActionTimes.h"
#include "game/player/AnimName.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine
class PlayerEffectController;
class PlayerWeapon;

class PlayerAnimController : public engine::Component, public engine::SingleInstance<PlayerAnimController> {
public:
    using OnAnimCompleteCallback = void(const std::string& animName);
    // Every completed track entry: an animation on both tracks completes twice per loop.
    static inline engine::Event<OnAnimCompleteCallback> onAnimComplete;

    engine::Weak<PlayerEffectController> playerEffectController;
    engine::Weak<PlayerWeapon> playerWeapon;
    engine::Weak<engine::SkeletonAnimation> anim;
    engine::Weak<engine::GameObject> animTrans;  // mirrored by its x scale
    engine::TrackEntry* trackEntry = nullptr;   // the entry last set
    // The arms' aim bone follows this object (the crosshair); its weight is the figure's `aim.weight`.
    engine::Weak<engine::GameObject> crosshairTarget;
    bool isFlip = false;                        // facing left

    void Awake() override { ClaimInstance(engine::InstanceRule::Always); }
    void OnDestroy() override;
    void OnStart();
    void PlayAnim(AnimName animName, float timeScale, bool loop);
    void PlayAnim(const AnimTime& animTime);
    void AddAnim(AnimName animName, float timeScale, bool loop);
    void FlipAnim(bool isFlip);
    void Clear();
    void ChangeSkin(const std::string& skin);

    // The aim bone's override weight: 1 while a shooting animation plays, 0 otherwise.
    float crosshairWeight() const;

    void Update() override;

private:
    bool HasAnimation(std::string_view name) const;
    void SetWeight(float weight);
    void StopSlidingUnless(std::string_view name);
    void Subscribe();
    void Unsubscribe();
    uint32_t updatedToken_ = 0, completeToken_ = 0, eventToken_ = 0;
};
