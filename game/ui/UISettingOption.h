#pragma once
// A slide switch: a knob that slides in a groove, with a fill that grows behind it. Tapped it flips and
// slides over in `switchTime`; dragged it follows the finger and settles on the nearer side.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class UISettingOption : public engine::Component {
public:
    using OnValueChangeCallback = void(bool value);

    engine::Weak<engine::RectTransform> onRect, handZoneRect, handRect;
    float handDragSpeed = 0.5f;
    float switchTime = 0.25f;
    engine::Vector2 onDefaultSize, handZoneDefaultSize;
    float maxHandRectPosX = 0;
    bool value = true;
    bool switchingEffect = false;
    float switchTimeCooldown = 0;
    engine::Event<OnValueChangeCallback> onValueChange;
    engine::Vector2 startMousePos;

    void OnStart();
    void SetToggle(bool v);
    void OnToggleClk();
    // Pointer positions in the groove's own units.
    void OnHandBeginDrag(engine::Vector2 pointer);
    void OnHandDrag(engine::Vector2 pointer);
    void OnHandEndDrag();
    void Update() override;

private:
    float KnobX() const;
    void Place(float knobX);  // the knob at knobX (clamped to its travel) and the fill to match
    void StartSwitching();
};
