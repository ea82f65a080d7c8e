/*
 * Turns the state of one pointer into interface events by means of a press cycle. Update reads the
 * input and runs Press, Move and Release, which share data_ and pressing_. Press picks the press
 * and drag targets, and the later steps go on serving them wherever the pointer moves. Each step
 * raycasts again through Hit, while Hover compares the objects under the pointer with those of the
 * step before to send enters and exits. With no press under way nothing is sent, so hovering
 * exists only during a press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Weak<EventSystem> g_current;

// The first object from `obj` upwards with a live component implementing H.
template <class H>
GameObject* FindHandler(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls `f` on every live component of `target` implementing H. Handlers may change the scene: the
// component list is read afresh at each step.
template <class H, class F>
void Execute(Weak<GameObject> target, F&& f) {
    for (size_t i = 0;; ++i) {
        // The target is resolved again for every component, since the handler just called may have
        // destroyed it; the loop then ends quietly. Nothing touches `c` after `f` returns.
        GameObject* obj = target.get();
        if (!obj || i >= obj->components().size()) return;
        Component* c = obj->components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) f(*h);
    }
}

}  // namespace

EventSystem::EventSystem() {
    // Clearing a vector keeps its storage, so hierarchies up to 32 levels deep are tracked without
    // allocating on each move.
    hovered_.reserve(32);
    chain_.reserve(32);
}

EventSystem* EventSystem::current() { return g_current.get(); }

void EventSystem::OnEnable() { g_current = this; }
void EventSystem::OnDisable() {
    // Only the system at work clears the slot: disabling an earlier one leaves the later one in
    // charge.
    if (g_current.get() == this) g_current = nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    Graphic* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (const Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas that can't beat the best hit so far is skipped before its costlier raycast.
        // With a hit at sorting order 5, a canvas at 3 is passed over; at equal orders the higher
        // creation index wins. A canvas without a hit never becomes the best, so the pointer falls
        // through to lower ones.
        if (bestCanvas && (c->sortingOrder < bestCanvas->sortingOrder ||
                           (c->sortingOrder == bestCanvas->sortingOrder && c->creationIndex() < bestCanvas->creationIndex())))
            continue;
        if (Graphic* g = c->Raycast(screen)) {
            best = g;
            bestCanvas = c;
        }
    }
    return best;
}

bool EventSystem::IsPointerOverUI() { return Raycast(Input::mousePosition()) != nullptr; }

GameObject* EventSystem::Hit(Vector2 position) {
    Graphic* g = Raycast(position);
    data_.raycastTarget = g;
    data_.pointerEnter = g ? &g->gameObject() : nullptr;
    return g ? &g->gameObject() : nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;  // one system at work
    const Vector2 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    // A release is handled before a new press, so when both come in one frame the old press is
    // finished before Press resets data_.
    if (pressing_ && up) {
        Move(pos);
        Release(pos);
    }
    if (down && !pressing_) {
        Press(pos);
        if (!held) Release(pos);  // pressed and lifted within the frame: a tap
    } else if (pressing_) {
        Move(pos);
    }
}

void EventSystem::Press(Vector2 pos) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    data_.eligibleForClick = true;
    pressing_ = true;
    GameObject* hit = Hit(pos);
    Hover(hit);
    GameObject* press = FindHandler<PointerDownHandler>(hit);
    // An object that handles only clicks still becomes the press target, as Release compares the
    // click handler it finds with this one.
    if (!press) press = FindHandler<PointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.rawPointerPress = hit;
    data_.pointerDrag = FindHandler<DragHandler>(hit);
    Execute<PointerDownHandler>(data_.pointerPress, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
    Execute<InitializePotentialDragHandler>(data_.pointerDrag, [&](InitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data_);
    });
}

void EventSystem::Move(Vector2 pos) {
    // The delta must be taken before the position is overwritten. It covers this step only, while
    // the drag threshold below measures from pressPosition.
    data_.delta = pos - data_.position;
    data_.position = pos;
    Hover(Hit(pos));
    if (!data_.pointerDrag) return;
    if (!data_.dragging) {
        const float threshold = data_.useDragThreshold ? dragThreshold : 0;
        // Without a threshold the distance test below can't fail, so this line keeps a still
        // pointer from starting a drag.
        if (data_.delta == Vector2::zero() && !data_.useDragThreshold) return;
        // Squared lengths spare a square root. With a threshold of 10, a move of (6, 8) gives 100
        // < 100, which is false, so the drag begins at exactly 10 pixels.
        if ((pos - data_.pressPosition).sqrMagnitude() < threshold * threshold) return;
        data_.dragging = true;
        Execute<BeginDragHandler>(data_.pointerDrag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // The pressed object gets its OnPointerUp now and loses the click, as when a button is
        // dragged inside a scroll view. If one object is both press and drag target, the press
        // stays and a release over it can still click.
        if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {  // the drag takes the press over
            Execute<PointerUpHandler>(data_.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    if (data_.delta != Vector2::zero())
        Execute<DragHandler>(data_.pointerDrag, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    GameObject* hit = Hit(pos);
    // The click is decided before any handler runs, because OnPointerUp may change the scene. It
    // needs the nearest click handler under the pointer to be the pressed object itself, so
    // lifting the pointer elsewhere cancels it.
    const Weak<GameObject> press = data_.pointerPress;
    const bool click = press && press.get() == FindHandler<PointerClickHandler>(hit) && data_.eligibleForClick;
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    if (click) Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging) Execute<EndDragHandler>(data_.pointerDrag, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    // The state is cleared only after up, click and end of drag have been sent, so those handlers
    // still see the drag flag and the targets.
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    pressing_ = false;
    Hover(nullptr);  // the finger has left the screen
}

void EventSystem::Hover(GameObject* hit) {
    chain_.clear();
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain_.push_back(&t->gameObject());
    auto inChain = [&](const GameObject* obj) { return std::find(chain_.begin(), chain_.end(), obj) != chain_.end(); };
    // Exits go out before enters, and hovered_ is replaced only at the end because both passes
    // compare against the old list. Moving between two children of one panel sends the panel
    // neither event, as it is in both chains.
    for (const Weak<GameObject>& old : hovered_)
        if (old && !inChain(old.get()))
            Execute<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(data_); });
    auto wasHovered = [&](const GameObject* obj) {
        return std::any_of(hovered_.begin(), hovered_.end(), [&](const Weak<GameObject>& w) { return w.get() == obj; });
    };
    for (GameObject* obj : chain_) {
        if (wasHovered(obj)) continue;
        Execute<PointerEnterHandler>(obj, [&](PointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    hovered_.clear();
    for (GameObject* obj : chain_) hovered_.emplace_back(obj);
}

}  // namespace engine
