#include "game/presentation/EffectPopupAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void EffectPopupAnimation::OnEnable() {
    elapsed_ = 0;
    start_ = transform().position();
    Apply();
}

void EffectPopupAnimation::Update() {
    const Motion& m = motion;
    elapsed_ += m.useUnscaledTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    if (elapsed_ >= m.duration) {
        transform().SetPosition(start_);  // the next showing starts where it is placed, not risen
        gameObject().SetActive(false);
        return;
    }
    Apply();
}

void EffectPopupAnimation::Apply() {
    const Motion& m = motion;
    const float t = m.duration > 0 ? std::clamp(elapsed_ / m.duration, 0.f, 1.f) : 1.f;
    float scale = 1;
    if (elapsed_ < m.popTime) {
        scale = m.startScale + (m.peakScale - m.startScale) * (elapsed_ / m.popTime);
    } else if (elapsed_ < 2 * m.popTime) {
        scale = m.peakScale + (1 - m.peakScale) * ((elapsed_ - m.popTime) / m.popTime);
    }
    transform().SetLocalScale({scale, scale, 1});
    // Ease out: fast at first, slowing to a stop.
    const float eased = 1 - (1 - t) * (1 - t);
    // `m.rise` is in canvas units; the canvas above carries the pixels per unit.
    const engine::Transform* parent = transform().parent();
    const float unit = parent ? parent->lossyScale().y : 1.f;
    transform().SetPosition({start_.x, start_.y + m.rise * unit * eased, start_.z});
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        const float fadeFrom = m.duration - m.fadeTime;
        group->alpha = m.fadeTime > 0 && elapsed_ > fadeFrom ? std::clamp(1 - (elapsed_ - fadeFrom) / m.fadeTime, 0.f, 1.f) : 1.f;
    }
}
