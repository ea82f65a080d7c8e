/*
 * Sizes, lays out, draws and hit-tests an interface tree. UpdateLayout runs from Awake and
 * LateUpdate, fits a root canvas to its camera's pixels and rebuilds the layout when it is stale.
 * Draw and Raycast walk the tree in the same order and both stop at inactive objects and at nested
 * canvases, which answer for their own subtrees. Camera and scale come from the outermost canvas,
 * the sorting order from the canvas that draws.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Built on first use, so the list exists before the first Canvas constructor adds to it.
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}
Weak<Camera> g_sharedCamera;

// The Canvas component (enabled or not) on `obj`, or null: where it is, its subtree is that canvas's.
const Canvas* CanvasOn(const GameObject& obj) {
    if (const RectTransform* rt = RectTransform::Of(obj)) return rt->parts().canvas;
    return obj.GetComponent<Canvas>();
}
}  // namespace

Canvas::Canvas() { canvases().push_back(this); }
Canvas::~Canvas() {
    std::erase(canvases(), this);
    RectTransform::MarkLayoutChanged();  // its object's parts change
}

const std::vector<Canvas*>& Canvas::All() { return canvases(); }

Camera& Canvas::SharedCamera() {
    // The reference is weak: once the camera is destroyed, the next call makes a new one.
    if (Camera* c = g_sharedCamera.get()) return *c;
    GameObject* obj = CreateGameObject("UICamera");
    obj->SetLayer(kUILayer);
    Camera* cam = obj->AddComponent<Camera>();
    cam->clearFlags = CameraClear::Nothing;
    cam->depth = 100;
    cam->cullingMask = 1u << kUILayer;
    g_sharedCamera = cam;
    return *cam;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (CanvasOn(t->gameObject())) return false;
    return true;
}

// as_const picks the const overload; without it this would call itself.
Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top, so the last canvas found is the outermost.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = CanvasOn(t->gameObject())) root = c;
    return *root;
}

Camera* Canvas::renderCamera() const {
    const Canvas& root = rootCanvas();
    // Only the root's camera field counts; one set on a nested canvas has no effect here.
    if (Camera* c = root.camera.get()) return c;
    return &SharedCamera();
}

RectTransform& Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const Rect px = root.renderCamera()->pixelRect();
    const Vector2 ref = root.referenceResolution;
    // A 540 x 1200 window with the 1080 x 1920 reference gives 0.5 and 0.625, and Expand takes
    // 0.5. A reference side of zero or less counts as ratio 1, which avoids dividing by it.
    const float sx = ref.x > 0 ? px.width / ref.x : 1, sy = ref.y > 0 ? px.height / ref.y : 1;
    switch (root.scaleMode) {
        case CanvasScaleMode::MatchWidth: return sx;
        case CanvasScaleMode::MatchHeight: return sy;
        case CanvasScaleMode::Expand: break;
    }
    return std::min(sx, sy);
}

Vector2 Canvas::size() const {
    const Rect px = rootCanvas().renderCamera()->pixelRect();
    // The same 540 x 1200 window at scale 0.5 measures 1080 x 2400 units, 480 more in height than
    // the reference.
    const float s = scaleFactor();
    return {px.width / s, px.height / s};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Vector3 w = renderCamera()->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Takes the canvas's own z, so the point lies in its plane and not at the camera's depth.
    return {w.x, w.y, transform().position().z};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Vector3 s = renderCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Canvas& root = rootCanvas();
    const Rect r = root.rectTransform().rect();
    // Local points are measured from the pivot. Subtracting the rectangle's corner moves the
    // origin there: with a centred pivot and a width of 1080, r.x is -540 and local 0 becomes 540.
    return root.transform().InverseTransformPoint(ScreenToWorld(screen)) - Vector2{r.x, r.y};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    const Canvas& root = rootCanvas();
    const Rect r = root.rectTransform().rect();
    return WorldToScreen(root.transform().TransformPoint(p + Vector2{r.x, r.y}));
}

Vector2 Canvas::WorldToCanvas(Vector3 gameWorld, const Camera& worldCamera) const {
    const Vector3 s = worldCamera.WorldToScreenPoint(gameWorld);
    return ScreenToCanvas({s.x, s.y});
}

Vector3 Canvas::GameWorldToInterfaceWorld(Vector3 gameWorld, const Camera& worldCamera) const {
    // Screen pixels are the space both cameras share, so the point goes through them from one
    // world to the other.
    const Vector3 s = worldCamera.WorldToScreenPoint(gameWorld);
    return ScreenToWorld({s.x, s.y});
}

void Canvas::Awake() {
    gameObject().SetLayer(kUILayer);
    UpdateLayout();  // children made right after the canvas are placed in the window's canvas at once
}

void Canvas::LateUpdate() { UpdateLayout(); }

void Canvas::UpdateLayout() {
    RectTransform& rt = rectTransform();
    // A nested canvas skips this, since its root already carries the scale.
    if (isRootCanvas()) {
        Camera& cam = *renderCamera();
        const Rect px = cam.pixelRect();
        cam.orthographicSize = px.height * 0.5f;  // one world unit per pixel
        const float s = scaleFactor();
        const Vector3 c = cam.transform().position();
        transform().SetLocalScale({s, s, 1});
        transform().SetPosition({c.x, c.y, transform().position().z});
        const Vector2 centre{0.5f, 0.5f}, size{px.width / s, px.height / s};
        // Written only on a difference, so an unchanged window does not touch the rectangle every
        // frame.
        if (rt.anchorMin() != centre || rt.anchorMax() != centre) rt.SetAnchors(centre, centre);
        if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
    }
    // Comes after the sizing, so the check and the rebuild see the current window size.
    if (!LayoutStale()) return;
    // If a pass moves the version from 7 to 9, laidOutAt_ becomes 0 and the next call lays out
    // again. If that pass leaves it at 9, 9 is stored and later calls return early until something
    // changes.
    const uint64_t before = RectTransform::layoutVersion();
    watch_.Begin();
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    rt.ApplyActive();
    watch_.End();
    // A pass that moved something runs once more, as a pass every frame would: the moves may call for more.
    laidOutAt_ = RectTransform::layoutVersion() == before ? before : 0;
}

bool Canvas::LayoutStale() const {
    // The version first: while it stands, everything the watch points at is alive.
    return laidOutAt_ != RectTransform::layoutVersion() || watch_.Changed();
}

void Canvas::Draw(DrawList& list) {
    const Transform* parent = transform().parent();
    // Starts from the parent's groups because DrawNode applies the group on the canvas's own
    // object; starting at the canvas would count that one twice.
    DrawNode(transform(), parent ? CanvasGroup::AlphaOf(parent->gameObject()) : 1.f, list, true);
}

void Canvas::DrawNode(Transform& node, float alpha, DrawList& list, bool self) const {
    GameObject& obj = node.gameObject();
    if (!obj.activeInHierarchy()) return;  // before anything else: most of an interface is hidden
    const RectTransform* rt = RectTransform::Of(obj);
    if (!rt) return;
    const RectTransform::Parts& parts = rt->parts();
    if (!self && parts.canvas) return;
    // An inherited 0.5 and a group of 0.5 give 0.25, or 0.5 when the group ignores its parents.
    if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    const RectMask2D* mask = parts.mask && parts.mask->isActiveAndEnabled() ? parts.mask : nullptr;
    if (mask) list.PushClip(mask->worldClipRect());
    // Only this node's graphics are skipped at zero alpha. The children are still visited, because
    // a group below that ignores its parents can be visible again.
    if (alpha > 0)
        for (Graphic* g : parts.graphics)
            if (g->isActiveAndEnabled()) g->DrawGraphic(list, alpha, sortingOrder);
    // Children come after the node's own graphics and so lie on top of them. The clip is popped
    // only after them, so it covers the whole subtree.
    for (Transform* child : node.children()) DrawNode(*child, alpha, list, false);
    if (mask) list.PopClip();
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    if (!isActiveAndEnabled()) return nullptr;
    const Vector3 w = ScreenToWorld(screen);
    const Transform* parent = transform().parent();
    Graphic* best = nullptr;
    // Seeded from the parent for the same reason as in Draw: RaycastNode applies the canvas's own
    // group.
    RaycastNode(transform(), {w.x, w.y}, parent ? CanvasGroup::BlocksRaycasts(parent->gameObject()) : true, true, best);
    return best;
}

void Canvas::RaycastNode(Transform& node, Vector2 world, bool blocks, bool self, Graphic*& best) const {
    GameObject& obj = node.gameObject();
    const RectTransform* rt = RectTransform::Of(obj);
    if (!obj.activeInHierarchy() || !rt) return;
    const RectTransform::Parts& parts = rt->parts();
    if (!self && parts.canvas) return;
    if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    // Outside an active mask the whole subtree is passed over, matching the clip that DrawNode
    // pushes.
    if (parts.mask && parts.mask->isActiveAndEnabled() && !parts.mask->worldClipRect().Contains(world)) return;
    if (blocks)
        for (Graphic* g : parts.graphics)
            if (g->raycastTarget && g->isActiveAndEnabled() && g->RaycastHit(world)) best = g;  // later drawn is on top
    // Keeping DrawNode's order makes the last hit the topmost one; a change to either walk has to
    // be made in both. Group alpha plays no part in this walk.
    for (Transform* child : node.children()) RaycastNode(*child, world, blocks, false, best);
}

}  // namespace engine
