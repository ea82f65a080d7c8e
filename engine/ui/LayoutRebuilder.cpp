/*
 * Runs layout passes over a tree of rectangles and records what they read. Control walks parents
 * before children, one axis at a time, and what it meets is noted in the watch that is between
 * Begin and End. Changed then compares the noted fields and the placed children's positions with
 * those kept. The current watch and pass number are globals, so one watch notes at a time.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Null outside Begin and End, so a rebuild forced then notes nothing.
LayoutWatch* g_noting = nullptr;
// Stamped on what is noted, to list it once a pass; stamps start at 0, so Begin raises it first.
uint64_t g_pass = 0;

void Control(Transform& node, int axis) {
    GameObject& obj = node.gameObject();
    if (!obj.activeInHierarchy()) return;
    const RectTransform* rt = RectTransform::Of(obj);
    if (!rt) return;
    const auto& controllers = rt->parts().controllers;
    for (int pass = 0; !controllers.empty() && pass < 2; ++pass) {  // own size first, then the children's
        for (const auto& [c, lc] : controllers) {
            if (!c->isActiveAndEnabled() || lc->controlsSelf() != (pass == 0)) continue;
            LayoutWatch::Note(*lc);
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
    // Below the default priority 0, so a first opinion of 0 still counts. Offers of 40 at priority
    // 0, 25 at 1 and 30 at 1 end as 30.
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

// Made and gone with their components: either changes what a layout pass meets.
LayoutSource::LayoutSource() { RectTransform::MarkLayoutChanged(); }
LayoutSource::~LayoutSource() { RectTransform::MarkLayoutChanged(); }
LayoutController::LayoutController() { RectTransform::MarkLayoutChanged(); }
LayoutController::~LayoutController() { RectTransform::MarkLayoutChanged(); }

void LayoutWatch::Begin() {
    sources_.clear();
    controllers_.clear();
    placed_.clear();
    ++g_pass;
    g_noting = this;
}

void LayoutWatch::End() {
    if (g_noting == this) g_noting = nullptr;
    // Positions are read here because NotePlaced runs before the child is moved, and on the first
    // axis only.
    for (auto& [child, at] : placed_) {
        const Vector3 p = child->transform().localPosition();
        at = {p.x, p.y};
    }
}

// RefreshLayoutInput also keeps the new values, so a true answer must be acted on: asking again
// may give false. The noted pointers are raw, so the layout version has to be compared before this
// is called.
bool LayoutWatch::Changed() const {
    // A position written straight to a group's child: the group puts it back, as at every pass.
    for (const auto& [child, at] : placed_) {
        const Vector3 p = child->transform().localPosition();
        if (p.x != at.x || p.y != at.y) return true;
    }
    for (LayoutSource* s : sources_)
        if (s->RefreshLayoutInput()) return true;
    for (LayoutController* c : controllers_)
        if (c->RefreshLayoutInput()) return true;
    return false;
}

void LayoutWatch::Note(LayoutSource& source) {
    if (!g_noting || source.watchedIn_ == g_pass) return;
    source.watchedIn_ = g_pass;
    // Sets the baseline for Changed; the result is dropped since this pass uses the current values
    // anyway.
    source.RefreshLayoutInput();
    g_noting->sources_.push_back(&source);
}

void LayoutWatch::NotePlaced(RectTransform& child) {
    if (g_noting) g_noting->placed_.emplace_back(&child, Vector2{});
}

void LayoutWatch::Note(LayoutController& controller) {
    if (!g_noting || controller.watchedIn_ == g_pass) return;
    controller.watchedIn_ = g_pass;
    controller.RefreshLayoutInput();
    g_noting->controllers_.push_back(&controller);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Two whole walks, not both axes at each node: a height here may come from a text further down
    // that needs its width first.
    Control(root.transform(), 0);
    Control(root.transform(), 1);
}

LayoutSizes LayoutUtility::GetSizes(RectTransform& rect, int axis) {
    Pick min, preferred, flexible;
    for (const auto& [c, s] : rect.parts().sources) {
        if (!c->isActiveAndEnabled()) continue;
        LayoutWatch::Note(*s);
        s->CalculateLayoutInput(axis);
        const int p = s->layoutPriority();
        min.Offer(s->minSize(axis), p);
        preferred.Offer(s->preferredSize(axis), p);
        flexible.Offer(s->flexibleSize(axis), p);
    }
    // Each size picks its winner separately, so they may disagree: min 50 with preferred 30 gives
    // preferred 50.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }

}  // namespace engine
