/*
 * Runs a click synchronously: state check, optional shared sound, then the subscribed handlers.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (playClickSound && clickSound) clickSound();
    onClick.Invoke();
}

}  // namespace engine
