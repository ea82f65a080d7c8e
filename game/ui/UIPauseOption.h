#pragma once
// An on/off widget: one object shown for on, another for off; a tap flips it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class UIPauseOption : public engine::Component {
public:
    using OnValueChangeCallback = void(bool value);

    engine::Weak<engine::GameObject> onObj, offObj;
    bool value = true;
    engine::Event<OnValueChangeCallback> onValueChange;

    void OnStart() {}
    void SetToggle(bool v);
    void OnToggleClk();
};
