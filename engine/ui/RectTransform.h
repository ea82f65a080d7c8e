#pragma once
// The rectangle of an interface object, kept beside its Transform. In canvas units (pixels of the reference
// resolution):
//   anchorMin / anchorMax   corners of the anchor box, as fractions of the parent's rectangle
//   pivot                   the point of this rectangle (fractions of its size) that sits at the Transform origin
//   anchoredPosition        the pivot's offset from the pivot-weighted point of the anchor box
//   sizeDelta               the size beyond the anchor box's span (the whole size when both anchors agree)
//
// The Transform stays the one truth for placement and drawing: the RectTransform writes its Transform's local
// x, y (the pivot, relative to the parent's pivot) whenever its values or its parent's rectangle change, and a
// position written straight to the Transform (a coin flown with SetPosition) becomes its new anchoredPosition.
// Scale and rotation are the Transform's and turn around the pivot. Setters act at once, on the whole subtree;
// the canvas lays out the active part of its tree again after a change (layoutVersion, Layout.h), which
// picks up re-parented objects and a resized window, and an object is placed again when it becomes active.
// A position written straight to a Transform is adopted when next read; a layout group's child moved so
// is put back by the group on that frame.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class LayoutElement;
class LayoutSource;
class RectMask2D;

// The layer of interface objects: only the interface camera draws it.
constexpr int kUILayer = 5;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform of `obj`, or null (an exact type test: no search through casts).
    static RectTransform* Of(const GameObject& obj);

    RectTransform();
    ~RectTransform() override;

    // Counts the changes that can resize a rectangle or change what a layout pass meets: every setter
    // below, an interface object re-parented, re-ordered, (de)activated, or given, enabled or losing a
    // component. Rectangles and a canvas's layout are kept while it stands.
    static uint64_t layoutVersion();
    static void MarkLayoutChanged();

    // The interface roles of the components on this object, in component order. The canvas walks its tree
    // every frame; this spares it a cast per component and role: the roles are found again only when the
    // layout version moved (components added or removed move it). Callers still check isActiveAndEnabled.
    struct Parts {
        std::vector<Graphic*> graphics;
        std::vector<std::pair<Component*, LayoutController*>> controllers;
        std::vector<std::pair<Component*, LayoutSource*>> sources;
        CanvasGroup* group = nullptr;    // the first
        RectMask2D* mask = nullptr;      // the first
        Canvas* canvas = nullptr;        // enabled or not
        LayoutElement* element = nullptr;
    };
    const Parts& parts() const;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Corners' offsets from their anchors: bottom-left and top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Anchors 0..1 and no offsets: the parent's whole rectangle.
    void Stretch();
    // Keeps the anchors and makes the rectangle `size` long on `axis`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in its own local units: x, y is the bottom-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // The parent's RectTransform, null for a root.
    RectTransform* parentRect() const;

    // Corners in world units of the interface camera: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The axis-aligned box around the world corners.
    Rect worldRect() const;

    // The canvas drawing this rectangle (the nearest one at or above it), null when there is none.
    Canvas* canvas() const;
    // A screen point (pixels, origin bottom left) in this rectangle's local units. False without a canvas.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Writes the Transform's local x, y from the values above, then the children's when `children`.
    void Apply(bool children);
    // Apply(true) over the active part of the tree only: the canvas's layout pass. An inactive
    // object is placed when it is activated (OnEnable) and by every setter above, active or not.
    void ApplyActive();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyIn(Rect parent, bool children, bool inactiveToo = true);
    Rect ParentRect() const;
    // Where the pivot goes, in the parent's local units, when anchoredPosition is zero.
    Vector2 AnchorReference(Rect parent) const;
    // Takes over a position that was written to the Transform since the last Apply.
    void Sync() const;
    void Changed();  // own size or anchors changed: re-place self and the children

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 written_{};    // the Transform's local x, y as last written
    mutable bool synced_ = false;  // written_ is valid
    mutable const Transform* parentTransform_ = nullptr;  // the parent parentRect_ was found for
    mutable Weak<RectTransform> parentRect_;
    mutable Vector2 size_{};
    mutable uint64_t sizeVersion_ = 0;   // the layoutVersion size_ was worked out at
    mutable uint64_t partsVersion_ = 0;  // the layoutVersion parts_ was last checked at
    mutable Parts parts_;
    mutable std::vector<Weak<Component>> partsOf_;  // the components parts_ was found in (handles: a
                                                    // destroyed one never matches a newcomer at its address)
};

// A new object with a RectTransform on the interface layer, under `parent`.
GameObject* CreateUIObject(std::string name, Transform* parent);
// The object's RectTransform, added when it has none.
RectTransform& EnsureRectTransform(GameObject& obj);

}  // namespace engine
