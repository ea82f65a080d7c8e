/*
 * Plays one clip at a time on its object and puts the animated values back when it is switched
 * off. SetTrigger and Play turn a name into an index into states_, and Begin rewinds to that
 * state. Update then moves the time on, raises the events passed, writes the tracks through
 * Evaluate and handles the clip's end. Tracks are worked out from the captured base and not from
 * the current values, so frames do not build on each other; the touched flags tell Restore what to
 * put back.
 */
#include "engine/ui/UIAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIAnimator::AddState(std::string name, UIAnimationClip clip) {
    // A name already known gets the new clip in its old slot, so current_ and the other indices
    // stay right.
    if (const int i = Find(name); i >= 0) {
        states_[i].clip = std::move(clip);
        return;
    }
    states_.push_back({std::move(name), std::move(clip)});
}

void UIAnimator::AddTrigger(std::string trigger, std::string state) { triggers_.emplace_back(std::move(trigger), std::move(state)); }

bool UIAnimator::HasState(std::string_view name) const { return Find(name) >= 0; }

int UIAnimator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void UIAnimator::SetTrigger(std::string_view name) {
    // The first trigger added under a name wins. Without a match the name is tried as a state, so
    // a state can be played with no trigger set up for it.
    for (const auto& [trigger, state] : triggers_)
        if (trigger == name) return Play(state);
    Play(name);
}

void UIAnimator::Play(std::string_view state) {
    if (!isActiveAndEnabled()) return;
    if (const int i = Find(state); i >= 0) Begin(i);
}

void UIAnimator::Begin(int state) {
    current_ = state;
    time_ = 0;
    // Clip times start at 0, so a first range open at -1 takes in an event at 0.
    lastT_ = -1;
    finished_ = false;
}

std::string_view UIAnimator::currentState() const { return current_ >= 0 ? std::string_view(states_[current_].name) : std::string_view(); }

float UIAnimator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float d = states_[current_].clip.duration;
    // A clip without a duration counts as complete, which also avoids dividing by zero.
    return d > 0 ? std::min(time_ / d, 1.f) : 1.f;
}

namespace {
CanvasGroup* GroupOf(GameObject& obj) { return EnsureRectTransform(obj).parts().group; }
Graphic* GraphicOf(GameObject& obj) {
    const auto& graphics = EnsureRectTransform(obj).parts().graphics;
    return graphics.empty() ? nullptr : graphics.front();
}
}  // namespace

void UIAnimator::CaptureBase() {
    baseScale_ = transform().localScale();
    if (const CanvasGroup* g = GroupOf(gameObject())) baseGroupAlpha_ = g->alpha;
    if (const Graphic* g = GraphicOf(gameObject())) baseColor_ = g->color;
    basePosition_ = EnsureRectTransform(gameObject()).anchoredPosition();
    hasBase_ = true;
}

void UIAnimator::OnEnable() {
    // If defaultState names no state, current_ and its time stay as they were.
    if (const int i = Find(defaultState); i >= 0) Begin(i);
}

void UIAnimator::OnDisable() { Restore(); }

void UIAnimator::Update() {
    if (current_ < 0 || finished_) return;
    if (!hasBase_) CaptureBase();  // at the first frame: the object is built and set up by then
    const UIAnimationClip& clip = states_[current_].clip;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    float t = clip.duration > 0 ? time_ / clip.duration : 1.f;
    if (t >= 1) {
        if (clip.loop && clip.duration > 0) {
            const int playing = current_;
            // With a duration of 1 and a time that goes from 0.9 to 1.25, this raises the events
            // in (0.9, 1]. The reset to -1 then lets the call below raise those in (-1, 0.25].
            RaiseEvents(clip, lastT_, 1);  // the end of the turn that just finished
            if (current_ != playing || !isActiveAndEnabled()) return;
            lastT_ = -1;
            time_ = std::fmod(time_, clip.duration);
            t = time_ / clip.duration;
        } else {
            t = 1;
            finished_ = true;
        }
    }
    const int playing = current_;
    RaiseEvents(clip, lastT_, t);
    if (current_ != playing || !isActiveAndEnabled()) return;  // a handler moved the animator on
    lastT_ = t;
    Evaluate(clip, t);
    if (!finished_) return;
    // The clip's last values are already written at this point. deactivateAtEnd takes precedence
    // over next, and a next state writes its first values at the following Update.
    if (clip.deactivateAtEnd) {
        gameObject().SetActive(false);
    } else if (!clip.next.empty()) {
        if (const int i = Find(clip.next); i >= 0) Begin(i);
    }
}

void UIAnimator::RaiseEvents(const UIAnimationClip& clip, float from, float to) {
    const int playing = current_;
    for (const UIAnimationEvent& e : clip.events) {
        if (current_ != playing || !isActiveAndEnabled()) return;  // a handler moved the animator on
        // Open below and closed above: with frames at 0.3, 0.4 and 0.5, an event at 0.4 is raised
        // on the second and not again on the third.
        if (e.time > from && e.time <= to) onAnimationEvent.Invoke(e.name);
    }
}

void UIAnimator::Evaluate(const UIAnimationClip& clip, float t) {
    // A property that no track drives is not written, so what an earlier clip left there stays
    // until Restore.
    if (clip.scale) {
        const float s = clip.scale->Evaluate(t);
        transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
        touchedScale_ = true;
    }
    CanvasGroup* group = GroupOf(gameObject());
    if (clip.alpha && group) {
        group->alpha = baseGroupAlpha_ * clip.alpha->Evaluate(t);
        touchedAlpha_ = true;
    }
    if (Graphic* g = GraphicOf(gameObject()); g && (clip.color || (clip.alpha && !group))) {
        Color c = clip.color ? clip.color->Evaluate(t) : baseColor_;
        // Without a group the colour carries the fade: an alpha of 0.8 and a curve value of 0.5
        // give 0.4. With a group this is skipped, or the fade would count twice.
        if (clip.alpha && !group) c.a *= clip.alpha->Evaluate(t);
        g->color = c;
        touchedColor_ = true;
    }
    if (clip.offsetX || clip.offsetY) {
        const Vector2 offset{clip.offsetX ? clip.offsetX->Evaluate(t) : 0.f, clip.offsetY ? clip.offsetY->Evaluate(t) : 0.f};
        EnsureRectTransform(gameObject()).SetAnchoredPosition(basePosition_ + offset);
        touchedPosition_ = true;
    }
}

void UIAnimator::Restore() {
    if (!hasBase_) return;
    // Values no clip has written are left alone, since other code may have set them after the
    // capture.
    if (touchedScale_) transform().SetLocalScale(baseScale_);
    if (touchedAlpha_)
        if (CanvasGroup* g = GroupOf(gameObject())) g->alpha = baseGroupAlpha_;
    if (touchedColor_)
        if (Graphic* g = GraphicOf(gameObject())) g->color = baseColor_;
    if (touchedPosition_) EnsureRectTransform(gameObject()).SetAnchoredPosition(basePosition_);
    touchedScale_ = touchedAlpha_ = touchedColor_ = touchedPosition_ = false;
}

}  // namespace engine
