#pragma once
// The tapping hand of the tutorial overlay: each time the hand comes down it plays its burst. Its
// animation (the UIAnimator on the same object) raises "OnHandDown" at that moment.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class UIAnimator;
}

class HandRate : public engine::Component {
public:
    static constexpr const char* kHandDownEvent = "OnHandDown";

    engine::Weak<engine::ParticleSystem> particleSystem;

    // Called by the hand animation's event.
    void OnHandDown();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimationEvent(const std::string& name);
    engine::Weak<engine::UIAnimator> animator_;
};
