/*
 * Turns pointer drags into movement of a content rectangle and carries it on by glide or spring in
 * LateUpdate. OnBeginDrag records where pointer and content start, OnDrag works out a new position
 * from them, and SetContentPosition writes it. LateUpdate reads that movement back as velocity,
 * which drives the content after release. The limits rest on viewBounds_ and contentBounds_, both
 * in the view's local units, so UpdateBounds has to run after a move before CalculateOffset or a
 * normalized position is worked out.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"

namespace engine {
using namespace ui_math;

namespace {

// How far a drag of `overStretching` past an end shows: less and less, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: 100 past the end of a 200 view gives (1 - 1
    // / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return *v;
    return EnsureRectTransform(gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = viewRect();
    viewBounds_ = view.rect();
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform::Affine toView = view.transform().localToWorld().Inverse();
    // Starting at opposite extremes lets the first corner set both ends. All four corners are
    // needed because a rotated content has its extremes at any of them.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (const Vector3& w : corners) {
        const Vector2 p = toView.Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 viewSize = Size(viewBounds_), pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = At(viewSize, a) - At(size, a);
        if (excess > 0) {
            // Keeps the pivot's side in place while the box grows: content 100 high with pivot y 1
            // in a 300 view has its centre lowered by 100, so its top edge stays put.
            At(centre, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewSize, a);
        }
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Works on the bounds last stored by UpdateBounds, with `delta` measured from the content's
// position at that moment.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 viewMin = Min(viewBounds_), viewMax = Max(viewBounds_);
    const Vector2 lo = Min(contentBounds_) + delta, hi = Max(contentBounds_) + delta;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        const float toMax = At(viewMax, a) - At(hi, a), toMin = At(viewMin, a) - At(lo, a);
        // A gap at the low end gives a negative offset: view 0..200 and content 0..500 moved by 30
        // leaves toMin at -30. Content is at least as long as the view, so both ends cannot gape
        // at once; the tolerance ignores rounding.
        if (toMin < -0.001f)
            At(offset, a) = toMin;
        else if (toMax > 0.001f)
            At(offset, a) = toMax;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

// Stops a glide before any drag has begun, so a touch alone holds the content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    // On failure dragging_ stays false, and OnDrag then ignores the whole gesture.
    if (!c || !viewRect().ScreenPointToLocalPoint(data.position, pointerStart_)) return;
    UpdateBounds();
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    Vector2 local;
    if (!dragging_ || !c || !viewRect().ScreenPointToLocalPoint(data.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not the last event, so corrections at the ends do not
    // add up and the content meets the finger again on the way back.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position now sits exactly at the end; offset points back inside, so subtracting its
        // damped length shows part of the pull.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    // LateUpdate neither glides nor springs back while dragging_ is set, so a drag cut short must
    // not leave it on.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
            Vector2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                float& v = At(velocity_, a);
                if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                    const float from = At(position, a);
                    At(position, a) = Mathf::SmoothDamp(from, from + At(offset, a), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: at 0.135, a speed of
                    // 1000 is 135 after one second, however many frames that took.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    At(position, a) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentPosition(position);
        }
        if (dragging_ && inertia) {
            const Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends towards this frame's speed to smooth out jerks: a sixth of the way at 60
            // frames per second, all of it once dt reaches 0.1.
            velocity_ = velocity_ + (moved - velocity_) * std::min(dt * 10, 1.f);
        }
    }
    const Vector2 position = c->anchoredPosition();
    if (position != prevPosition_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_) {
        // Stored before the event, so a listener that moves the content is noticed as a new change
        // on the next frame.
        prevPosition_ = position;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = At(Size(contentBounds_), axis), viewSize = At(Size(viewBounds_), axis);
    const float viewMin = At(Min(viewBounds_), axis), contentMin = At(Min(contentBounds_), axis);
    // Nothing is hidden, so the division below would be by about zero; the answer is just one end
    // or the other.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.f : 0.f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c);  // a list filled just now has its size at once
    UpdateBounds();
    const float hidden = At(Size(contentBounds_), axis) - At(Size(viewBounds_), axis);
    // Inverse of NormalizedPosition: view 0..200, content 500 long and value 0.5 put the content's
    // low edge at -150.
    const float contentMin = At(Min(viewBounds_), axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = At(position, axis) + contentMin - At(Min(contentBounds_), axis);
    if (std::fabs(At(position, axis) - target) <= 0.01f) return;
    At(position, axis) = target;
    // Written directly, not through SetContentPosition, so it also moves an axis that `horizontal`
    // or `vertical` turns off.
    c->SetAnchoredPosition(position);
    At(velocity_, axis) = 0;
    UpdateBounds();
}

}  // namespace engine
