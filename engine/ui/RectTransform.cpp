/*
 * Works out a rectangle's size and local position from its anchors, pivot and sizeDelta within the
 * parent rectangle, and writes the position to the Transform. Setters first let Sync take in
 * positions written straight to the Transform, then change their field, then have Changed or Apply
 * write the result. One global version number guards the cached sizes and component lists, so a
 * change that affects either has to raise it.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIMath.h"

namespace engine {
using namespace ui_math;

namespace {
uint64_t g_layoutVersion = 1;

// Changes of world objects (most of them) leave the interface alone.
void OnStructureChange(GameObject& obj) {
    if (RectTransform::Of(obj)) RectTransform::MarkLayoutChanged();
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject& obj) {
    // Matches the exact type only: a class derived from RectTransform would not be found.
    for (const auto& c : obj.components())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform::RectTransform() {
    // Each rectangle sets the same function again, so structure changes are heard from the first
    // one on.
    GameObject::structureListener = &OnStructureChange;
    MarkLayoutChanged();
}

RectTransform::~RectTransform() { MarkLayoutChanged(); }

uint64_t RectTransform::layoutVersion() { return g_layoutVersion; }
void RectTransform::MarkLayoutChanged() { ++g_layoutVersion; }

const RectTransform::Parts& RectTransform::parts() const {
    // Components added or removed change the layout version (GameObject's listener, the interface
    // components' own constructors and destructors).
    if (partsVersion_ == g_layoutVersion) return parts_;
    partsVersion_ = g_layoutVersion;
    const auto& components = gameObject().components();
    // The version rises for many other reasons, so the lists are rebuilt only when the components
    // or their order differ.
    bool same = components.size() == partsOf_.size();
    for (size_t i = 0; same && i < components.size(); ++i) same = components[i].get() == partsOf_[i].get();
    if (same) return parts_;
    parts_ = Parts{};
    partsOf_.clear();
    for (const auto& owned : components) {
        Component* c = owned.get();
        partsOf_.emplace_back(c);
        // One component can land in several lists: an Image is both a graphic and a source. For
        // the single slots below, the first component in order wins.
        if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
        if (auto* lc = dynamic_cast<LayoutController*>(c)) parts_.controllers.emplace_back(c, lc);
        if (auto* ls = dynamic_cast<LayoutSource*>(c)) parts_.sources.emplace_back(c, ls);
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && !parts_.group) parts_.group = g;
        if (auto* m = dynamic_cast<RectMask2D*>(c); m && !parts_.mask) parts_.mask = m;
        if (auto* cv = dynamic_cast<Canvas*>(c); cv && !parts_.canvas) parts_.canvas = cv;
        if (auto* e = dynamic_cast<LayoutElement*>(c); e && !parts_.element) parts_.element = e;
    }
    return parts_;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::Sync() const {
    const Vector3 local = transform().localPosition();
    const Vector2 p{local.x, local.y};
    // The first call derives the anchored position from where the Transform stands. Later, a
    // position other than the one last written is an outside move, and its offset is added:
    // written 10, found 15, so an anchored 3 becomes 8.
    if (!synced_) {
        anchoredPosition_ = p - AnchorReference(ParentRect());
        written_ = p;
        synced_ = true;
    } else if (p != written_) {
        anchoredPosition_ += p - written_;
        written_ = p;
    }
}

void RectTransform::Apply(bool children) { ApplyIn(ParentRect(), children); }

// Most of an interface is hidden panels: the pass of every frame walks only what is shown.
void RectTransform::ApplyActive() {
    if (gameObject().activeInHierarchy()) ApplyIn(ParentRect(), true, false);
}

void RectTransform::OnEnable() {
    // ApplyActive passes over hidden rectangles, so this position may be out of date; only the
    // rectangle itself is placed here, not its children.
    MarkLayoutChanged();
    Apply(false);
}

void RectTransform::OnDisable() { MarkLayoutChanged(); }

void RectTransform::ApplyIn(Rect parent, bool children, bool inactiveToo) {
    Sync();
    const Vector2 p = AnchorReference(parent) + anchoredPosition_;
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, local.z});
    // Must equal what was just written, or the next Sync would count this move a second time.
    written_ = p;
    if (!children) return;
    // Parent width 200, anchors 0.25 to 0.75 and sizeDelta 20 give 0.5 * 200 + 20 = 120; with
    // pivot 0.5 the rectangle then starts at x = -60, as local coordinates have their origin at
    // the pivot.
    const Vector2 s = Scale(anchorMax_ - anchorMin_, Size(parent)) + sizeDelta_;
    const Rect own{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    for (Transform* child : transform().children()) {
        if (!inactiveToo && !child->gameObject().activeInHierarchy()) continue;
        // A child without a RectTransform ends the walk on its branch.
        if (RectTransform* rt = Of(child->gameObject())) rt->ApplyIn(own, true, inactiveToo);
    }
}

void RectTransform::Changed() {
    // Drops the cached sizes, this one's and those of descendants that stretch with it, before the
    // subtree is placed again.
    MarkLayoutChanged();
    Apply(true);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Comes before the field changes, here and in the other setters: a first Sync measures the
    // anchored position against the old anchors and pivot. That value is then kept, so the
    // rectangle moves along with its anchors.
    Sync();
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    // Only a layout group reads a position, its children's (to put them back in place).
    if (const RectTransform* p = parentRect(); p && !p->parts().controllers.empty()) MarkLayoutChanged();
    // The size stays and children are placed relative to this Transform, so they need no new
    // positions.
    Apply(false);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Scale(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower left corner and leaves the upper right. With pivot 0.5, an offset of 10
    // takes 10 from sizeDelta and adds 5 to the position, so the right edge stays put. Reading
    // offsetMin has already called Sync.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Scale(offset, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // The lower left corner stays this time, so the position takes the pivot's share: nothing at
    // pivot 0, the whole offset at pivot 1.
    anchoredPosition_ += Scale(offset, pivot_);
    Changed();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    anchoredPosition_ = Vector2::zero();
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Vector2 parent = Size(ParentRect());
    // What is left to add to the span of the anchors: size 150 in a parent of 200 with anchors 0
    // and 1 gives -50.
    const float delta = size - At(parent, a) * (At(anchorMax_, a) - At(anchorMin_, a));
    // An unchanged size must not raise the version, or a controller that sets it at each pass
    // would keep causing new ones.
    if (At(sizeDelta_, a) == delta) return;
    Sync();
    At(sizeDelta_, a) = delta;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.f : 0.f;
    // The distance from the edge to the pivot, negative from the top and right since the axes
    // point up and right. Inset 10, size 40 and pivot 0.5 give 30 from the left and -30 from the
    // top.
    const float position = end ? -inset - size * (1 - At(pivot_, a)) : inset + size * At(pivot_, a);
    // Without this, a child moved through its Transform would still compare equal below and would
    // not be put back.
    Sync();
    if (At(anchorMin_, a) == anchor && At(anchorMax_, a) == anchor && At(sizeDelta_, a) == size &&
        At(anchoredPosition_, a) == position)
        return;  // layout groups set every child every frame: only a change moves anything
    // With both anchors on one edge their span is zero, so sizeDelta is the size itself.
    At(anchorMin_, a) = At(anchorMax_, a) = anchor;
    At(sizeDelta_, a) = size;
    At(anchoredPosition_, a) = position;
    Changed();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    if (!p) return nullptr;
    if (p != parentTransform_ || !parentRect_) {  // re-parented, or the parent's rectangle is new or gone
        parentTransform_ = p;
        // Stays null under a parent without a rectangle, so the lookup repeats at each call and
        // finds one added later.
        parentRect_ = Of(p->gameObject());
    }
    return parentRect_.get();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(Rect parent) const {
    const Vector2 lo = Min(parent) + Scale(anchorMin_, Size(parent));
    const Vector2 hi = Min(parent) + Scale(anchorMax_, Size(parent));
    // The point at the pivot's fraction between the anchors: lo -100, hi 100 and pivot 0.25 give
    // -50.
    return lo + Scale(hi - lo, pivot_);
}

Vector2 RectTransform::size() const {
    // A miss climbs through ParentRect to the ancestors, each of which refreshes its own cache on
    // the way.
    if (sizeVersion_ != g_layoutVersion) {
        size_ = Scale(anchorMax_ - anchorMin_, Size(ParentRect())) + sizeDelta_;
        sizeVersion_ = g_layoutVersion;
    }
    return size_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    const Transform::Affine m = transform().localToWorld();
    // The affine maps x and y only, so the four corners share the object's depth.
    const float z = transform().position().z;
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = m.Apply(local[i]);
        corners[i] = {w.x, w.y, z};
    }
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    const Canvas* c = canvas();
    // Without a canvas there is no conversion, and `local` is left as it was.
    if (!c) return false;
    local = transform().InverseTransformPoint(c->ScreenToWorld(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
    GameObject* obj = CreateGameObject(std::move(name), parent);
    obj->SetLayer(kUILayer);
    obj->AddComponent<RectTransform>();
    return obj;
}

RectTransform& EnsureRectTransform(GameObject& obj) {
    if (RectTransform* rt = RectTransform::Of(obj)) return *rt;
    // Adding one raises the layout version, so even a query that comes through here can cause a
    // new layout pass the first time.
    return *obj.AddComponent<RectTransform>();
}

}  // namespace engine
