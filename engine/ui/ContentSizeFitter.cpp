/*
 * Resizes the object's own rectangle to the minimum or preferred size that LayoutUtility reports
 * for that same rectangle, one axis per call; an Unconstrained axis keeps its size. A change of
 * the rectangle's dimensions leads back through SetDirty to an immediate rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetDirty() { LayoutRebuilder::ForceRebuildLayoutImmediate(EnsureRectTransform(gameObject())); }

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = EnsureRectTransform(gameObject());
    const LayoutSizes s = LayoutUtility::GetSizes(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 mode == FitMode::MinSize ? s.min : s.preferred);
}

}  // namespace engine
