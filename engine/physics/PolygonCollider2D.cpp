/*
 * Turns an outline into convex pieces for the physics. BuildPieces shifts the points by the
 * collider's offset, cleans them, winds them counter-clockwise and rejects outlines that cross
 * themselves, then hands out the outline whole or cut into triangles. Each stage relies on the one
 * before it, and an outline that fails one adds no piece.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Only a proper crossing counts: an endpoint exactly on the other segment's line makes one of the
// four values 0, and the answer false.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so it blocks an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Drops repeated and collinear points; false when nothing usable is left.
bool Clean(std::vector<Vector2>& poly) {
    // Also compared with a squared length, so points less than 0.001 apart count as repeated.
    constexpr float kEps = 1e-6f;
    bool changed = true;
    // An erase moves the next point into slot i, which ++i then skips, so passes repeat until one
    // removes nothing.
    while (changed && poly.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
            const Vector2 a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i], c = poly[(i + 1) % poly.size()];
            if ((b - a).sqrMagnitude() < kEps || std::fabs(Cross(a, b, c)) < kEps) {
                poly.erase(poly.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return poly.size() >= 3;
}
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildPieces(std::vector<ColliderPiece>& out) const {
    std::vector<Vector2> poly;
    poly.reserve(points_.size());
    for (Vector2 p : points_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        poly.push_back(p + offset());
    }
    if (!Clean(poly)) return;
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, negative when clockwise; the corner tests below need left
    // turns to be positive.
    if (area < 0) std::reverse(poly.begin(), poly.end());
    const size_t n = poly.size();
    // An outline that crosses itself has no inside to fill.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges are neighbours through point 0.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(poly[i], poly[i + 1], poly[j], poly[(j + 1) % n])) return;
        }

    bool convex = n <= 8;
    for (size_t i = 0; i < n && convex; ++i) convex = Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) > 0;
    if (convex) {
        ColliderPiece p;
        p.count = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) p.points[i] = poly[i];
        out.push_back(p);
        return;
    }

    // Ear clipping.
    const size_t first = out.size();
    auto emit = [&](Vector2 a, Vector2 b, Vector2 c) {
        ColliderPiece p;
        p.points[0] = a;
        p.points[1] = b;
        p.points[2] = c;
        p.count = 3;
        out.push_back(p);
    };
    // Each round cuts off one convex corner whose triangle holds no other point, so n points give
    // up to n - 2 triangles: an L of 6 gives 4.
    while (poly.size() > 3) {
        const size_t m = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const Vector2 a = poly[(i + m - 1) % m], b = poly[i], c = poly[(i + 1) % m];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                empty = !InTriangle(poly[k], a, b, c);
            }
            if (!empty) continue;
            emit(a, b, c);
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) {
            // With no ear left, this outline's triangles are taken back rather than leaving it
            // half filled; pieces already in `out` stay.
            out.resize(first);
            return;
        }
    }
    if (Cross(poly[0], poly[1], poly[2]) > 0) emit(poly[0], poly[1], poly[2]);
}

}  // namespace engine
