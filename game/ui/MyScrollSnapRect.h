#pragma once
// A scroll list laid out in one row (or column) that always comes to rest with one item at its start:
// a drag glides to the nearest item when the finger lifts, the optional previous/next buttons move item
// by item, and SetPoisition puts the list on an item at once. The glide runs in game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
}  // namespace engine

class MyScrollSnapRect : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    engine::Weak<engine::Button> nextBt, preBt;
    int subMaxChild = 2;
    float minDistance = 1;
    float decelerationRate = 10;
    bool isHorizontal = true;
    bool wasInit = false;
    int currentChild = 0;
    bool isLerp = false;
    engine::Vector2 lerpTo{};
    engine::Vector2 rectSize{};
    engine::Weak<engine::ScrollRect> scrollRect;
    engine::Weak<engine::RectTransform> parent;
    engine::Weak<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Weak<engine::VerticalLayoutGroup> verticalLayoutGroup;
    float childSpacing = 0;
    std::vector<engine::Weak<engine::RectTransform>> childRects;

    void Start() override { Setup(); }
    void Update() override;

    void OnBeginDrag(engine::PointerEventData&) override { OnBeginDrag(); }
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override { OnEndDrag(); }
    void OnBeginDrag();
    void OnEndDrag();

    void OnNextBtClk();
    void OnPreBtClk();
    void SetPoisition(int childIndex);

    // The content position that shows item `index` at the start.
    engine::Vector2 Anchor(int index) const;
    // The item whose slot's middle is nearest the scrolled offset, within the resting range.
    int NearestChild() const;

private:
    void Setup();
    void SetPosition();  // snap to the nearest item
    int Clamp(int index) const;
    float Slot(int index) const;
    engine::Vector2 ContentPosition() const;
    void SetContentPosition(engine::Vector2 p);
    bool buttonsBound_ = false;
};
