#pragma once
// A lamp that now and then flickers when it comes into view.
#include "engine/core/Component.h"
#include "engine/ui/UIAnimator.h"

class LightFx : public engine::Component {
public:
    static constexpr float kFlickerAbove = 0.75f;  // one sighting in four flickers

    engine::UIAnimator* anim = nullptr;

    void Start() override;
    void OnBecameVisible() override;
};
