/*
 * Records an object's path in a fixed ring and draws it as one stroke that changes in width and
 * colour with age. LateUpdate drops expired points and then adds the current position if it is far
 * enough from the last. Draw copies the points, oldest first, into reusable arrays and adds the
 * live position as the head.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

namespace engine {

TrailRenderer::TrailRenderer(int capacity) {
    // The extra reserved slot is for the live head that Draw adds to a full ring.
    ring_.resize(static_cast<size_t>(std::max(capacity, 2)));
    points_.reserve(ring_.size() + 1);
    widths_.reserve(ring_.size() + 1);
    colours_.reserve(ring_.size() + 1);
}

void TrailRenderer::Clear() { head_ = count_ = 0; }

Vector2 TrailRenderer::GetPosition(int index) const { return index >= 0 && index < count_ ? At(index).position : Vector2{}; }

void TrailRenderer::DropExpired(float now) {
    // Points are stored in time order, so the first one young enough ends the search.
    while (count_ > 0 && now - At(0).time > time) {
        head_ = (head_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time;
    // Expiry runs even when not emitting, so a stopped trail still fades out.
    DropExpired(now);
    if (!emitting) return;
    const Vector2 p = transform().position();
    if (count_ > 0 && Vector2::Distance(At(count_ - 1).position, p) < minVertexDistance) return;
    if (count_ == static_cast<int>(ring_.size())) {  // full: the oldest goes
        head_ = (head_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
    // The next free slot wraps round: with 4 slots, head 3 and count 2, the point goes to slot 1.
    ring_[(head_ + count_) % ring_.size()] = {p, now};
    ++count_;
}

bool TrailRenderer::GetWorldBounds(Rect& out) const {
    if (count_ == 0) return false;
    // Starts from the live position because Draw extends the stroke to it.
    Vector2 lo = transform().position(), hi = lo;
    for (int i = 0; i < count_; ++i) {
        const Vector2 p = At(i).position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float grow = std::max(startWidth, endWidth) * 0.5f;
    out = {lo.x - grow, lo.y - grow, hi.x - lo.x + 2 * grow, hi.y - lo.y + 2 * grow};
    return true;
}

void TrailRenderer::Draw(DrawList& list) {
    // A lifetime of zero or less would break the division by `time` below.
    if (count_ == 0 || time <= 0) return;
    const float now = Time::time;
    points_.clear();
    widths_.clear();
    colours_.clear();
    auto add = [&](Vector2 p, float bornAt) {
        // Age runs from 0 at birth to 1 at expiry: with `time` 0.3, a point 0.15 seconds old is
        // halfway between the start and end styles.
        const float age = std::clamp((now - bornAt) / time, 0.f, 1.f);
        points_.push_back(p);
        widths_.push_back(Mathf::Lerp(startWidth, endWidth, age));
        colours_.push_back(Color::Lerp(startColor, endColor, age));
    };
    for (int i = 0; i < count_; ++i) add(At(i).position, At(i).time);
    const Vector2 head = transform().position();
    // The head is skipped when it coincides with the newest point, which would add a piece of no
    // length.
    if (Vector2::Distance(head, At(count_ - 1).position) > 1e-4f) add(head, now);
    list.DrawStroke(points_, widths_, colours_, false, sortingOrder);
}

}  // namespace engine
