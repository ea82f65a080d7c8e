/*
 * Keeps the stored value and both objects in step; only a tap notifies onValueChange, SetToggle
 * doesn't.
 */
#include "game/ui/UIPauseOption.h"

#include "engine/core/GameObject.h"

void UIPauseOption::SetToggle(bool v) {
    value = v;
    if (onObj) onObj->SetActive(v);
    if (offObj) offObj->SetActive(!v);
}

void UIPauseOption::OnToggleClk() {
    SetToggle(!value);
    onValueChange.Invoke(value);
}
