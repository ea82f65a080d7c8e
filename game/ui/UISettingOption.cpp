/*
 * Moves a slide switch's knob and fill for taps, drags and direct setting. Place writes both
 * rects, so they stay in step. A tap or the end of a drag sets value, starts the slide and calls
 * onValueChange at once, while SetToggle jumps to the end without calling it. OnStart has to come
 * first, since it measures the travel.
 */
#include "game/ui/UISettingOption.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

// The knob and the fill hang from the groove's left edge: the knob's anchored x is its travel, the
// fill's width its size.

void UISettingOption::OnStart() {
    if (onRect) onDefaultSize = onRect->sizeDelta();
    if (handZoneRect) handZoneDefaultSize = handZoneRect->sizeDelta();
    const float knob = handRect ? handRect->sizeDelta().x : 0;
    // A groove of 120 and a knob of 40 give a travel of 80. The floor of 0 keeps the clamp ranges
    // below valid when the knob is wider than the groove.
    maxHandRectPosX = std::max(0.f, handZoneDefaultSize.x - knob);
}

void UISettingOption::SetToggle(bool v) {
    value = v;
    switchingEffect = false;
    Place(v ? maxHandRectPosX : 0);
}

void UISettingOption::OnToggleClk() {
    value = !value;
    StartSwitching();
    onValueChange.Invoke(value);
}

void UISettingOption::OnHandBeginDrag(engine::Vector2 pointer) {
    startMousePos = pointer;
    switchingEffect = false;
}

void UISettingOption::OnHandDrag(engine::Vector2 pointer) {
    if (!handRect) return;
    const float step = std::clamp((pointer.x - startMousePos.x) * handDragSpeed, -maxHandRectPosX, maxHandRectPosX);
    Place(KnobX() + step);
}

void UISettingOption::OnHandEndDrag() {
    // Exactly halfway counts as off: with a travel of 80, 40 gives off and 41 gives on.
    value = KnobX() > maxHandRectPosX / 2;
    StartSwitching();
    onValueChange.Invoke(value);
}

void UISettingOption::Update() {
    if (!switchingEffect) return;
    switchTimeCooldown += engine::Time::deltaTime;
    // Testing for the end first also keeps a switchTime of 0 away from the division below.
    if (switchTimeCooldown >= switchTime) {
        SetToggle(value);
        return;
    }
    const float t = switchTimeCooldown / switchTime;
    const float target = value ? maxHandRectPosX : 0;
    Place(KnobX() + (target - KnobX()) * t);
}

float UISettingOption::KnobX() const { return handRect ? handRect->anchoredPosition().x : 0; }

void UISettingOption::Place(float knobX) {
    knobX = std::clamp(knobX, 0.f, maxHandRectPosX);
    if (engine::RectTransform* knob = handRect.get()) knob->SetAnchoredPosition({knobX, knob->anchoredPosition().y});
    if (engine::RectTransform* fill = onRect.get()) {
        // With no travel the fill stays full and the division is avoided; otherwise a full width
        // of 100 with the knob at 40 of 80 gives 50.
        const float width = maxHandRectPosX > 0 ? onDefaultSize.x * knobX / maxHandRectPosX : onDefaultSize.x;
        // A fill narrower than it is tall cannot keep its rounded ends: it goes.
        fill->SetSizeDelta(width < onDefaultSize.y ? engine::Vector2{0, 0} : engine::Vector2{width, onDefaultSize.y});
    }
}

void UISettingOption::StartSwitching() {
    switchingEffect = true;
    switchTimeCooldown = 0;
}
