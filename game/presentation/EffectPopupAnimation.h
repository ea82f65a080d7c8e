#pragma once
// The small animation of an interface popup: each time its object is shown it pops in (scale from
// `motion.startScale` up to `peakScale`, settling at 1), rises by `rise` canvas units, fades out over its
// last `fadeTime`, and hides its object after `duration`. Real time by default, so a headshot in slow
// motion does not hang on the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class EffectPopupAnimation : public engine::Component {
public:
    struct Motion {
        float duration = 0.9f;
        float popTime = 0.15f;
        float fadeTime = 0.3f;
        float startScale = 0.4f;
        float peakScale = 1.25f;
        float rise = 80;
        bool useUnscaledTime = true;
    };
    Motion motion;

    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float elapsed_ = 0;
    engine::Vector3 start_{};
};
