#pragma once
// Pointer events of an object as plain events, for binding in the scene: the play screen's touch surface
// (a clear full-screen Image) passes presses and releases to the hero, a switch's knob its drags, a slot
// its presses. As it takes drags, it keeps them from a scroll view above it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    Event<void(PointerEventData&)> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { onPointerClick.Invoke(d); }
    void OnBeginDrag(PointerEventData& d) override { onBeginDrag.Invoke(d); }
    void OnDrag(PointerEventData& d) override { onDrag.Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { onEndDrag.Invoke(d); }
};

}  // namespace engine
