#pragma once
// The layout system's two roles, and the sizes it works with.
//   LayoutSource      tells the min / preferred / flexible size it wants on an axis (0 across, 1 down):
//                     Text, Image, the layout groups, LayoutElement
//   LayoutController  sets sizes: its own (ContentSizeFitter) or its children's (the layout groups)
// A layout pass (LayoutRebuilder) runs the controllers top-down, widths first and then heights, since a
// text's height depends on the width it was given. Sizes are worked out when asked, so they are never stale.
//
// A canvas lays out again only when something the last pass depended on changed: a rectangle or the tree
// (RectTransform::layoutVersion), or the fields of a source it asked or a controller it ran, which each
// tells through RefreshLayoutInput. A new source or controller with fields of its own must tell about them.
#include <cstdint>

namespace engine {

class LayoutWatch;
class RectTransform;

class LayoutSource {
public:
    LayoutSource();
    virtual ~LayoutSource();
    // Keeps the fields its sizes are worked out from (not its rectangle, not the tree); true when they
    // differ from those kept at the call before.
    virtual bool RefreshLayoutInput() { return false; }
    // Brings the values below up to date for `axis`; the layout asks before it reads them.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    // Negative: no opinion.
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // Among the sources of one object the highest priority with an opinion wins; equals give the largest.
    virtual int layoutPriority() const { return 0; }

private:
    friend class LayoutWatch;
    uint64_t watchedIn_ = 0;  // the pass that noted it last
};

class LayoutController {
public:
    LayoutController();
    virtual ~LayoutController();
    // As LayoutSource's: the fields it lays out by.
    virtual bool RefreshLayoutInput() { return false; }
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Controllers of their own size run before those that place children.
    virtual bool controlsSelf() const { return false; }

private:
    friend class LayoutWatch;
    uint64_t watchedIn_ = 0;
};

// Keeps `now` in `kept`; true when they differed (RefreshLayoutInput's building block).
template <class T>
bool KeepLayoutInput(T& kept, const T& now) {
    if (kept == now) return false;
    kept = now;
    return true;
}

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// What the sources of one object want, together (0 where none has an opinion; preferred >= min).
namespace LayoutUtility {
LayoutSizes GetSizes(RectTransform& rect, int axis);
float GetMinSize(RectTransform& rect, int axis);
float GetPreferredSize(RectTransform& rect, int axis);
float GetFlexibleSize(RectTransform& rect, int axis);
}  // namespace LayoutUtility

}  // namespace engine
