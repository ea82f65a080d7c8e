#pragma once
// Base of the layout groups. A group places its active children (less those whose LayoutElement ignores
// layout) inside its own rectangle less `padding`, aligned by `childAlignment`, anchoring each child to its
// top-left edges; and it tells its parent the size those children need, for a ContentSizeFitter or an
// outer group. The canvas lays out after every change, so a group drives its children's positions (and sizes where
// it controls them) all the time: animate a child's scale, or an object inside the child, not its position.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform& rectTransform() const;

    // Works out the size the children need (the layout also does it whenever it asks for the size).
    void CalculateLayoutInputHorizontal() { CalculateLayoutInput(0); }
    void CalculateLayoutInputVertical() { CalculateLayoutInput(1); }
    // Lays this group's subtree out again now.
    void SetDirty();

    float minSize(int axis) const override { return totalMin_[axis]; }
    float preferredSize(int axis) const override { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const override { return totalFlexible_[axis]; }
    // Padding and alignment; the groups add their own fields.
    bool RefreshLayoutInput() override;

protected:
    // The children to lay out, gathered afresh at each call.
    const std::vector<RectTransform*>& GatherChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content `requiredSpaceWithoutPadding` long starts on `axis`, from the left or top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Puts `child` `pos` from the left (axis 0) or top (axis 1) edge, `size` long (negative: its own size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

private:
    std::vector<RectTransform*> children_;
    RectOffset keptPadding_;
    TextAnchor keptAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace engine
