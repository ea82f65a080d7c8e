/*
 * Keeps a clamped value and mirrors it in the anchors or fill of its rectangles. Pointer input
 * goes through UpdateDrag to SetNormalizedValue and on to Set, which stores the value, redraws and
 * then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"

namespace engine {
using ui_math::At;

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

float Slider::normalizedValue() const {
    return minValue == maxValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value_);
}

// With a range of 0..10, 0.25 gives 2.5, which Set rounds to 3 when wholeNumbers is on.
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and, being unequal even to itself, count as a change every
    // time.
    if (std::isnan(v)) return;
    // Ordering the ends allows minValue above maxValue, which std::clamp does not accept.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::Start() {
    Selectable::Start();
    // Set redraws only on a change, so a value still at its initial 0 needs this first placement.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->fillMethod != Image::FillMethod::None) {
            image->SetFillAmount(n);
        } else {
            Vector2 lo = Vector2::zero(), hi = Vector2::one();
            // At 0.3 the fill spans 0..0.3 of its parent, or 0.7..1 when reversed.
            if (reversed())
                At(lo, a) = 1 - n;
            else
                At(hi, a) = n;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        At(lo, a) = At(hi, a) = reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) { UpdateDrag(data); }

void Slider::UpdateDrag(const PointerEventData& data) {
    if (!IsInteractable()) return;
    RectTransform* area = nullptr;
    // The handle's anchors are fractions of this parent, so reading the pointer in the same
    // rectangle puts the handle under the finger.
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = &EnsureRectTransform(gameObject());
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(data.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float length = At(ui_math::Size(r), a);
    if (length <= 0) return;
    // For a rectangle from -100 to 100, a pointer at 50 gives 0.75; a reversed slider takes 0.25,
    // matching UpdateVisuals.
    const float t = Mathf::Clamp01((At(local, a) - At(ui_math::Min(r), a)) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine
