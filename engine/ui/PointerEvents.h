#pragma once
// What the EventSystem tells interface components about the pointer, and the interfaces that receive it.
// A component takes part by deriving from the handler interfaces it needs; the EventSystem sends each
// event to every live component of the receiving object that implements the interface:
//   press          PointerDown (the first object from the one hit upwards that has a PointerDownHandler,
//                  or else a PointerClickHandler), then PointerUp on release
//   click          on release over the same receiver, unless a drag took the press over
//   drag           InitializePotentialDrag at the press; BeginDrag once the pointer has moved past the
//                  threshold, Drag while it moves, EndDrag at release (the first object upwards with a
//                  DragHandler). When that is not the pressed object, the press ends there: PointerUp, no click.
//   hover          PointerEnter / PointerExit on the objects from the one hit upwards, while the pointer is
//                  down (a finger that lifts leaves)
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;

struct PointerEventData {
    Vector2 position{};       // screen pixels, origin bottom left
    Vector2 delta{};          // since the last event
    Vector2 pressPosition{};  // where the press began
    Weak<GameObject> pointerPress;    // receiver of the press (cleared when a drag takes it over)
    Weak<GameObject> rawPointerPress; // the object hit at the press
    Weak<GameObject> pointerDrag;     // receiver of the drag
    Weak<GameObject> pointerEnter;    // the object hit now
    Weak<Graphic> raycastTarget;      // the graphic hit now
    bool dragging = false;
    bool eligibleForClick = false;
    // InitializePotentialDrag may clear it to start the drag at the first movement (sliders).
    bool useDragThreshold = true;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
