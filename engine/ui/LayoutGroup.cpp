/*
 * Shared arithmetic for components that place the children of one object. A group gathers its
 * children, stores the totals they need on each axis, then turns alignment and padding into a
 * start offset and gives each child an inset and size. Placements and the LayoutElements met are
 * reported to LayoutWatch, which later decides whether another pass is needed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const { return EnsureRectTransform(gameObject()); }

bool LayoutGroup::RefreshLayoutInput() {
    // Evaluated ahead of the || so that both kept values are updated in one call; a skipped one
    // would report its change again next time.
    const bool padded = KeepLayoutInput(keptPadding_, padding);
    return KeepLayoutInput(keptAlignment_, childAlignment) || padded;
}

void LayoutGroup::SetDirty() { LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform()); }

const std::vector<RectTransform*>& LayoutGroup::GatherChildren() {
    children_.clear();
    for (Transform* t : transform().children()) {
        GameObject& obj = t->gameObject();
        if (!obj.activeInHierarchy()) continue;
        RectTransform* rt = RectTransform::Of(obj);
        if (!rt) continue;
        LayoutElement* e = rt->parts().element;
        if (e && e->isActiveAndEnabled()) {
            // Noted even if it is then ignored, since clearing ignoreLayout must bring the child
            // back.
            LayoutWatch::Note(*e);
            if (e->ignoreLayout) continue;
        }
        children_.push_back(rt);
    }
    return children_;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Enumerators run row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across
    // and 5 / 3 = 1 gives 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = ui_math::At(rectTransform().size(), axis);
    return (axis == 0 ? padding.left : padding.top) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0) size = ui_math::At(child.size(), axis);
    if (axis == 0) LayoutWatch::NotePlaced(child);  // once, though placed on both axes
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
