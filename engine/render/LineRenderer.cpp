/*
 * Turns a list of positions into one stroke with a width and a colour for each point. Positions
 * are stored as given and converted to world space on use, so a line in local units follows its
 * object. Draw refills the same scratch vectors each time, which keeps their storage between
 * frames.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

LineRenderer::LineRenderer() {
    positions_.reserve(16);
    world_.reserve(17);
    widths_.reserve(17);
    colours_.reserve(17);
}

// A negative count is raised to 0 first, as the cast to size_t would turn it into a huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

Vector2 LineRenderer::WorldPoint(int i) const {
    const Vector2 p = positions_[i];
    return useWorldSpace ? p : transform().TransformPoint(p);
}

bool LineRenderer::GetWorldBounds(Rect& out) const {
    if (positions_.size() < 2) return false;
    Vector2 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        const Vector2 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The positions mark the middle of the stroke, so widths of 0.1 and 0.3 grow the box by 0.15
    // on each side.
    const float grow = std::max(startWidth, endWidth) * 0.5f;
    out = {lo.x - grow, lo.y - grow, hi.x - lo.x + 2 * grow, hi.y - lo.y + 2 * grow};
    return true;
}

void LineRenderer::Draw(DrawList& list) {
    const int n = positionCount();
    if (n < 2) return;
    world_.clear();
    for (int i = 0; i < n; ++i) world_.push_back(WorldPoint(i));
    // Width and colour follow the distance along the line.
    float total = 0;
    for (size_t i = 1; i < world_.size(); ++i) total += Vector2::Distance(world_[i - 1], world_[i]);
    widths_.clear();
    colours_.clear();
    float along = 0;
    for (size_t i = 0; i < world_.size(); ++i) {
        if (i > 0) along += Vector2::Distance(world_[i - 1], world_[i]);
        // Segments of length 1 and 3 give t = 0, 0.25 and 1. When all points coincide the total is
        // 0, and each point takes the start values instead of dividing by zero.
        const float t = total > 0 ? along / total : 0.f;
        widths_.push_back(Mathf::Lerp(startWidth, endWidth, t));
        colours_.push_back(Color::Lerp(startColor, endColor, t));
    }
    list.DrawStroke(world_, widths_, colours_, loop, sortingOrder);
}

}  // namespace engine
