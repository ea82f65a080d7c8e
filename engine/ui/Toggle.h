#pragma once
// An on/off control: a click flips `isOn`, `graphic` (the check mark, the lit half of a switch) shows while
// it is on, and `onValueChanged` hears the new value.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Weak<Graphic> graphic;
    Event<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value; `onValueChanged` hears it when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData&) override;
    void Start() override;

private:
    void Show();
    bool isOn_ = true;
};

}  // namespace engine
