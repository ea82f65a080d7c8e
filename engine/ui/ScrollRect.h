#pragma once
// A scroll view: `content` (a child of `viewport`, usually sized by a layout group and a ContentSizeFitter)
// moves under the finger inside `viewport` (this object when empty; give it a RectMask2D to cut the
// drawing), horizontally and/or vertically.
//   inertia    after release the content glides on, its velocity falling to `decelerationRate` of itself
//              per second (0.135 by default)
//   movement   Elastic: it may be pulled past its ends with growing resistance and springs back within
//              about `elasticity` seconds; Clamped: never past them; Unrestricted: anywhere
// `velocity` (content units per second) can be read and set (a snapping list sets it to zero). Positions
// are the content's anchoredPosition; normalizedPosition is 0..1 of the hidden length (x: 0 left edge
// showing, y: 0 bottom edge showing). Runs in real time; `onValueChanged` hears each change of position.
// The content's parent is taken to be the viewport, unscaled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Weak<RectTransform> content;
    Weak<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<void(Vector2)> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& viewRect() const;
    void UpdateBounds();
    // How far the content must move to stay inside the ends, after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Rect viewBounds_{}, contentBounds_{};
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{}, contentStart_{};
    Vector2 prevPosition_{};
    Rect prevViewBounds_{}, prevContentBounds_{};
};

}  // namespace engine
