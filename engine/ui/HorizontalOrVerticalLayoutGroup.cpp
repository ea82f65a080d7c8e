/*
 * Lines children up along one axis and fits each of them separately on the other. ChildSizes gives
 * a child's minimum, preferred and flexible size, CalculateLayoutInput combines these into the
 * group's own totals, and SetChildrenAlongAxis divides the actual size by them. Both passes rely
 * on the same ChildSizes, so the room handed out matches the room asked for.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::GetSizes(child, axis);
    } else {
        // A child whose size is not controlled can neither shrink nor grow, so its current size
        // serves as both minimum and preferred.
        s.min = s.preferred = ui_math::At(child.size(), axis);
        s.flexible = 0;
    }
    // Expansion gives at least one share of the spare room; a child that already asks for more
    // keeps its larger share.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

bool HorizontalOrVerticalLayoutGroup::RefreshLayoutInput() {
    // Called first and stored, so the base values are refreshed even when the comparison below is
    // already true.
    const bool base = LayoutGroup::RefreshLayoutInput();
    return KeepLayoutInput(kept_, Kept{spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                                       childControlHeight}) ||
           base;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for the width of a column and the height of a row.
    const bool across = vertical_ != (axis == 1);  // the axis the children are not lined up along
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const auto& children = GatherChildren();
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (across) {
            // Across the line the largest child decides, with the padding added to each candidate;
            // along it the sizes add up.
            totalMin = std::max(s.min + pad, totalMin);
            totalPreferred = std::max(s.preferred + pad, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a spacing after every child, one too many. Three children of 20 with spacing
    // 5 and padding 10 give 10 + 75 - 5 = 80.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    // Measures again first, because the totals read below must match the children's present sizes.
    CalculateLayoutInput(axis);
    const float size = ui_math::At(rectTransform().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const auto& children = GatherChildren();

    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            // With 100 inside the padding, a child with minimum 20 and preferred 60 gets 60, or
            // the full 100 if it is flexible. A minimum above 100 wins and the child sticks out.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = GetStartOffset(axis, required);
            // An uncontrolled child keeps its size and is shifted within its slot: a child of 40
            // in a slot of 100 at alignment 0.5 moves by 30.
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - ui_math::At(child->size(), axis)) * alignment);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        // With nobody to take the spare room, the whole line is aligned as a block. Otherwise it
        // is split by flexible share: 60 spare over a total of 3 gives 20 per unit.
        if (flexibleSize(axis) == 0)
            pos = GetStartOffset(axis, preferredSize(axis) - pad);
        else
            flexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Places the size between the two totals: minimum 100, preferred 200 and size 150 give 0.5, so
    // every child stands halfway between its own two sizes. Below the minimum it stays 0 and the
    // children overflow. Equal totals would divide by zero.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.f, 1.f);

    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - ui_math::At(child->size(), axis)) * alignment);
        // The position advances by the slot, not by the child's own size, which is what spreads
        // uncontrolled children out.
        pos += childSize + spacing;
    }
}

}  // namespace engine
