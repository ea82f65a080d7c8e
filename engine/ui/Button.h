#pragma once
// A control that does something when clicked: a press and a release over it, while it is interactable
// (a drag that a scroll view takes over is no click). `onClick` runs the handlers in subscription order.
// The toolkit knows no sounds: the game sets `clickSound` once (to play its click clip), and buttons with
// `playClickSound` call it before their handlers - the others leave the sound to their handlers.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<void()> onClick;
    bool playClickSound = false;
    static inline std::function<void()> clickSound;

    // What a click does: nothing unless the button is live and interactable.
    void Click();
    void OnPointerClick(PointerEventData&) override { Click(); }
};

}  // namespace engine
