#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Control(Transform& node, int axis) {
    GameObject& obj = node.gameObject();
    const RectTransform* rt = RectTransform::Of(obj);
    if (!obj.activeInHierarchy() || !rt) return;
    for (int pass = 0; pass < 2; ++pass) {  // own size first, then the children's
        for (const auto& [c, lc] : rt->parts().controllers) {
            if (!c->isActiveAndEnabled() || lc->controlsSelf() != (pass == 0)) continue;
            if (axis == 0)
                lc->SetLayoutHorizontal();
            else
                lc->SetLayoutVertical();
        }
    }
    for (Transform* child : node.children()) Control(*child, axis);
}

// The value of the winning source: highest priority with an opinion, the largest among equals.
struct Pick {
    float value = 0;
    int priority = -1;
    void Offer(float v, int p) {
        if (v < 0) return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Control(root.transform(), 0);
    Control(root.transform(), 1);
}

LayoutSizes LayoutUtility::GetSizes(RectTransform& rect, int axis) {
    Pick min, preferred, flexible;
    for (const auto& [c, s] : rect.parts().sources) {
        if (!c->isActiveAndEnabled()) continue;
        s->CalculateLayoutInput(axis);
        const int p = s->layoutPriority();
        min.Offer(s->minSize(axis), p);
        preferred.Offer(s->preferredSize(axis), p);
        flexible.Offer(s->flexibleSize(axis), p);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }

}  // namespace engine
