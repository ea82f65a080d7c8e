/*
 * Derives a control's state from two pointer flags and its interactability, and shows it as tint
 * and scale. The pointer handlers only set flags; Update works the state out again on every call,
 * so a changed `interactable` or CanvasGroup needs no notification. Start must record the resting
 * scale before ShowState first writes one.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press that slides off shows Normal and becomes Pressed again if it returns, since
    // pointerDown_ lasts until release.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    baseScale_ = transform().localScale();
    started_ = true;
    ShowState(true);
}

void Selectable::Update() { ShowState(false); }

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    // Before Start, baseScale_ is still 1, 1, 1 and would overwrite the object's own scale.
    if (started_) ShowState(true);
}

void Selectable::ShowState(bool instant) {
    const State state = currentState();
    const Color want = state == State::Disabled      ? colors.disabledColor
                       : state == State::Pressed     ? colors.pressedColor
                       : state == State::Highlighted ? colors.highlightedColor
                                                     : colors.normalColor;
    const float wantScale = state == State::Pressed ? pressedScale : 1.f;
    // The share of a full 0..1 range covered this frame: at 60 frames per second and 0.1 seconds
    // it is about 0.17, so white to 0.78 takes two frames.
    const float step = instant || colors.fadeDuration <= 0 ? 1.f : Time::unscaledDeltaTime / colors.fadeDuration;
    if (tint) {
        if (Graphic* g = targetGraphic.get()) {
            shownTint_ = {Mathf::MoveTowards(shownTint_.r, want.r, step), Mathf::MoveTowards(shownTint_.g, want.g, step),
                          Mathf::MoveTowards(shownTint_.b, want.b, step), Mathf::MoveTowards(shownTint_.a, want.a, step)};
            g->stateTint = shownTint_;
        }
    }
    // The second test lets a shrunken control grow back after pressedScale is set to 1; the 1e-3
    // floor below keeps that step above zero.
    if (pressedScale != 1 || shownScale_ != 1) {
        shownScale_ = Mathf::MoveTowards(shownScale_, wantScale, step * std::max(std::abs(1 - pressedScale), 1e-3f));
        transform().SetLocalScale({baseScale_.x * shownScale_, baseScale_.y * shownScale_, baseScale_.z});
    }
}

}  // namespace engine
