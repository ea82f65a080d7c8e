#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasGroup::~CanvasGroup() { RectTransform::MarkLayoutChanged(); }  // its object's parts change

namespace {
// Calls `f` on each live group from `obj` upwards until one ignores its parents; stops when `f` says so.
template <class F>
void WalkGroups(const GameObject& obj, F&& f) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const RectTransform* rt = RectTransform::Of(o);
        const CanvasGroup* g = rt ? rt->parts().group : o.GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    bool allowed = true;
    WalkGroups(obj, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& obj) {
    bool blocks = true;
    WalkGroups(obj, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

float CanvasGroup::AlphaOf(const GameObject& obj) {
    float alpha = 1;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

}  // namespace engine
