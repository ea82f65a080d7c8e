/*
 * Turns shapes, strokes and quads into indexed triangles appended to a Mesh. For a shape, AddShape
 * has BuildContour trace the outline in shape units, colours its points and maps them to output
 * units, then passes them to FillContour, AddStroke or both. Soft edges are extra strips that fade
 * to zero alpha over `feather`. The member vectors are scratch space shared by the methods, so one
 * Tessellator can serve only one call at a time.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }  // left normal

// Shoelace sum, positive when the points run counter-clockwise with y up. The terms are summed as
// doubles because large coordinates nearly cancel and would lose a small area in float.
float SignedArea(std::span<const Vector2> p) {
    double sum = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }


// Miters longer than this many half widths become bevels.
constexpr float kMiterLimit = 2.0f;

}  // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Takes each triangle's area without its sign, so winding does not matter, overlaps count more
// than once and the soft rim is included.
float Mesh::Area() const {
    double sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                      c = vertices[indices[i + 2]].position;
        sum += std::fabs(Cross(b - a, c - a)) * 0.5;
    }
    return static_cast<float>(sum);
}

// An outline is centred on the edge, so half its width lies outside. A Polygon or Polyline without
// points gives a box around the origin, of zero size unless a width grows it.
Rect ShapeBounds(const VectorShape& s) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0, grow = s.outlineWidth * 0.5f;
    auto take = [&](std::span<const Vector2> pts) {
        if (pts.empty()) return;
        minX = maxX = pts[0].x;
        minY = maxY = pts[0].y;
        for (Vector2 p : pts) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    };
    switch (s.kind) {
        case ShapeKind::Polygon: take(s.points); break;
        case ShapeKind::Polyline:
            take(s.points);
            // Replaces the outline's share instead of adding to it, since AddShape strokes a
            // Polyline with lineWidth and returns before the outline.
            grow = s.lineWidth * 0.5f;
            break;
        case ShapeKind::Circle:
            minX = s.center.x - s.radius, maxX = s.center.x + s.radius;
            minY = s.center.y - s.radius, maxY = s.center.y + s.radius;
            break;
        case ShapeKind::Ellipse:
        case ShapeKind::RoundedRect:
            minX = s.center.x - s.size.x * 0.5f, maxX = s.center.x + s.size.x * 0.5f;
            minY = s.center.y - s.size.y * 0.5f, maxY = s.center.y + s.size.y * 0.5f;
            break;
        case ShapeKind::Capsule:
            if (s.points.size() >= 2) take(std::span(s.points).first(2));
            else minX = maxX = s.center.x, minY = maxY = s.center.y;
            // Added to the outline's half: radius 2 with outline 1 grows the box around the two
            // end points by 2.5 on each side.
            grow += s.radius;
            break;
    }
    return {minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow};
}

// All four corners are mapped because a rotation can make any of them the extreme. A unit square
// turned by 45 degrees gives a box about 1.414 on a side.
Rect TransformRect(const Transform::Affine& m, Rect r) {
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x + r.width, r.y + r.height}),
                          m.Apply({r.x, r.y + r.height})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (Vector2 p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

int Tessellator::Segments(float r) const {
    // The floor keeps a tolerance of zero from making `half` zero and the division below infinite.
    const float tol = std::max(tolerance, 0.01f);
    if (!(r > tol)) return 6;
    const float half = std::acos(1.f - tol / r);
    return std::clamp(static_cast<int>(std::ceil(kPi / half)), 6, 256);
}

// Leaves local_ empty for a circle, ellipse, box or capsule without positive extent, which
// AddShape takes as nothing to draw. `scale` affects only the number of curve points; the points
// themselves stay in shape units.
void Tessellator::BuildContour(const VectorShape& s, float scale) {
    local_.clear();
    auto arc = [&](Vector2 c, float rx, float ry, float from, float to, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            local_.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
        }
    };
    switch (s.kind) {
        case ShapeKind::Polygon:
        case ShapeKind::Polyline: local_.assign(s.points.begin(), s.points.end()); break;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse: {
            const float rx = s.kind == ShapeKind::Circle ? s.radius : s.size.x * 0.5f;
            const float ry = s.kind == ShapeKind::Circle ? s.radius : s.size.y * 0.5f;
            if (rx <= 0 || ry <= 0) return;
            // The larger radius sets the count for both axes, so the long side of an ellipse is
            // not too coarse.
            const int n = Segments(std::max(rx, ry) * scale);
            // `arc` includes both its ends, so the sweep stops one step short of the full turn;
            // otherwise the last point would repeat the first. With n = 32, 31 steps give 32
            // distinct points.
            arc(s.center, rx, ry, 0, 2 * kPi * static_cast<float>(n - 1) / static_cast<float>(n), n - 1);
            break;
        }
        case ShapeKind::RoundedRect: {
            const float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
            if (hw <= 0 || hh <= 0) return;
            const float r = std::clamp(s.cornerRadius, 0.f, std::min(hw, hh));
            const Vector2 c = s.center;
            if (r <= 0) {
                local_ = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
                break;
            }
            // A quarter of the circle's chords for each corner, at least one. An output radius of
            // 5 at tolerance 0.25 needs 10 chords, so q is 2 and the box has four arcs of 3
            // points. The straight sides are the gaps between successive arcs.
            const int q = std::max(1, Segments(r * scale) / 4);
            arc({c.x + hw - r, c.y - hh + r}, r, r, -kPi / 2, 0, q);
            arc({c.x + hw - r, c.y + hh - r}, r, r, 0, kPi / 2, q);
            arc({c.x - hw + r, c.y + hh - r}, r, r, kPi / 2, kPi, q);
            arc({c.x - hw + r, c.y - hh + r}, r, r, kPi, 1.5f * kPi, q);
            break;
        }
        case ShapeKind::Capsule: {
            if (s.radius <= 0) return;
            const int half = std::max(2, Segments(s.radius * scale) / 2);
            const Vector2 a = s.points.size() >= 2 ? s.points[0] : s.center;
            const Vector2 b = s.points.size() >= 2 ? s.points[1] : s.center;
            const Vector2 d = b - a;
            // Coinciding ends have no direction; angle 0 then makes the two half circles form one
            // circle.
            const float ang = d.sqrMagnitude() > 1e-12f ? std::atan2(d.y, d.x) : 0.f;
            arc(b, s.radius, s.radius, ang - kPi / 2, ang + kPi / 2, half);
            arc(a, s.radius, s.radius, ang + kPi / 2, ang + 1.5f * kPi, half);
            break;
        }
    }
}

void Tessellator::AddShape(const VectorShape& s, const Transform::Affine& m, Color tint, Mesh& out) {
    // Square root of the determinant's size: the geometric mean of the two axis scales. Stretching
    // by 3 and 12 gives 6, used for curve detail and for line widths alike.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    BuildContour(s, scale);
    if (local_.size() < 2) return;

    colours_.resize(local_.size());
    const Color base = Multiply(s.color, tint);
    if (s.gradient) {
        // The gradient is measured in shape units before the transform, so it turns with the
        // shape. Its ends are the outermost contour points along `dir`; if all project to the same
        // place, t stays 0 and the base colour is used.
        const Vector2 dir{std::cos(s.gradientAngle * kDeg2Rad), std::sin(s.gradientAngle * kDeg2Rad)};
        float lo = Vector2::Dot(local_[0], dir), hi = lo;
        for (Vector2 p : local_) lo = std::min(lo, Vector2::Dot(p, dir)), hi = std::max(hi, Vector2::Dot(p, dir));
        const Color to = Multiply(s.gradientTo, tint);
        for (size_t i = 0; i < local_.size(); ++i) {
            const float t = hi > lo ? (Vector2::Dot(local_[i], dir) - lo) / (hi - lo) : 0.f;
            colours_[i] = Color::Lerp(base, to, t);
        }
    } else {
        std::fill(colours_.begin(), colours_.end(), base);
    }
    contour_.resize(local_.size());
    for (size_t i = 0; i < local_.size(); ++i) contour_[i] = m.Apply(local_[i]);

    if (s.kind == ShapeKind::Polyline) {
        const float w = s.lineWidth * scale;
        // The spans point into this object's own buffers, so AddStroke must not resize contour_ or
        // colours_.
        AddStroke(contour_, std::span(&w, 1), colours_, false, out);
        return;
    }
    // The outlines BuildContour generates are convex and can be fanned; a Polygon's points may be
    // concave and need ear clipping. The outline is appended after the fill so that it lands on
    // top.
    if (contour_.size() >= 3) FillContour(s.kind != ShapeKind::Polygon, out);
    if (s.outlineWidth > 0) {
        const float w = s.outlineWidth * scale;
        const Color c = Multiply(s.outline, tint);
        AddStroke(contour_, std::span(&w, 1), std::span(&c, 1), true, out);
    }
}

void Tessellator::FillContour(bool convex, Mesh& out) {
    const int n = static_cast<int>(contour_.size());
    triangles_.clear();
    if (convex) {
        // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
        for (int i = 1; i + 1 < n; ++i) triangles_.insert(triangles_.end(), {0, i, i + 1});
    } else {
        Triangulate(contour_, triangles_);
    }
    // The mesh may already hold other shapes, so local indices are shifted by the vertices present
    // before this one.
    const int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < n; ++i) out.vertices.push_back({contour_[i], Color32::From(colours_[i]), {}});
    for (int t : triangles_) out.indices.push_back(base + t);
    if (feather <= 0 || triangles_.empty()) return;

    // The soft rim: a strip from the edge outwards to transparent.
    const float sign = SignedArea(contour_) >= 0 ? 1.f : -1.f;
    normals_.resize(n);
    for (int i = 0; i < n; ++i) {
        const Vector2 p = contour_[i];
        const Vector2 e0 = (p - contour_[(i + n - 1) % n]).normalized();
        const Vector2 e1 = (contour_[(i + 1) % n] - p).normalized();
        // For a counter-clockwise contour the outside lies to the right of each edge: direction
        // (1, 0) gives (0, -1). `sign` turns the normals round for a clockwise one.
        Vector2 n0 = Vector2{e0.y, -e0.x} * sign, n1 = Vector2{e1.y, -e1.x} * sign;
        // Repeated points make an edge of zero length; the corner then borrows the normal of its
        // other edge.
        if (e0.sqrMagnitude() == 0) n0 = n1;
        if (e1.sqrMagnitude() == 0) n1 = n0;
        Vector2 mid = (n0 + n1).normalized();
        if (mid.sqrMagnitude() == 0) mid = n1;
        // Dividing by this cosine keeps the rim `feather` wide along both edges: a square corner
        // moves out by about 1.414 times `feather`. The floor of 0.5 stops sharp corners from
        // shooting out beyond twice `feather`.
        const float cosHalf = std::max(Vector2::Dot(mid, n1), 0.5f);
        normals_[i] = mid * (feather / cosHalf);
    }
    const int rim = static_cast<int>(out.vertices.size());
    for (int i = 0; i < n; ++i) {
        Color32 c = Color32::From(colours_[i]);
        // Only alpha drops to zero; keeping the colour avoids a tinted or dark fringe across the
        // strip.
        c.a = 0;
        out.vertices.push_back({contour_[i] + normals_[i], c, {}});
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        out.indices.insert(out.indices.end(), {base + i, base + j, rim + j, base + i, rim + j, rim + i});
    }
}

void Tessellator::Triangulate(std::span<const Vector2> p, std::vector<int>& tris) {
    tris.clear();
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    const float area = SignedArea(p);
    // A polygon with practically no area yields no triangles, and FillContour then leaves out the
    // rim too.
    if (std::fabs(area) < 1e-12f) return;
    ring_.resize(n);
    for (int i = 0; i < n; ++i) ring_[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise
    // `turn` is itself twice a triangle's area, so the threshold scales with the polygon's area
    // and works at any size: area 10000 gives 0.001.
    const float eps = std::fabs(area) * 1e-7f;

    auto inside = [&](Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
        // Points on the border count as inside, so an ear is not cut through a vertex lying on its
        // edge.
        return Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0;
    };
    size_t i = 0;
    int misses = 0;
    while (ring_.size() > 3) {
        const size_t m = ring_.size();
        // More misses in a row than corners left means every corner was tried since the last
        // removal, so looping on would never end.
        if (misses > static_cast<int>(m)) break;  // not a simple polygon: fan what is left
        i %= m;
        const int ia = ring_[(i + m - 1) % m], ib = ring_[i], ic = ring_[(i + 1) % m];
        const Vector2 a = p[ia], b = p[ib], c = p[ic];
        const float turn = Cross(b - a, c - b);
        if (std::fabs(turn) <= eps) {  // collinear or a spike: drop the point, no area lost
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i));
            misses = 0;
            continue;
        }
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const int iv = ring_[k];
            if (iv == ia || iv == ib || iv == ic) continue;
            const Vector2 q = p[iv];
            // A different index at the same position as a corner does not block the ear, so a
            // contour that touches itself at a vertex can still be clipped.
            if (q == a || q == b || q == c) continue;
            if (inside(q, a, b, c)) ear = false;
        }
        if (!ear) {
            ++i;
            ++misses;
            continue;
        }
        tris.insert(tris.end(), {ia, ib, ic});
        // After the erase, `i` already names the following point, and the modulo above wraps it at
        // the end. A square first yields 3 0 1, leaving 1 2 3 for the loop below.
        ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i));
        misses = 0;
    }
    // Also the normal ending: three remaining points make one last triangle, unless it is too thin
    // to matter.
    for (size_t k = 1; k + 1 < ring_.size(); ++k) {
        if (std::fabs(Cross(p[ring_[k]] - p[ring_[0]], p[ring_[k + 1]] - p[ring_[0]])) > eps)
            tris.insert(tris.end(), {ring_[0], ring_[k], ring_[k + 1]});
    }
}

void Tessellator::AddStroke(std::span<const Vector2> pts, std::span<const float> widths, std::span<const Color> colours,
                            bool closed, Mesh& out) {
    if (pts.size() < 2 || widths.empty() || colours.empty()) return;
    // Points that move the pen; repeated ones would give no direction.
    ring_.clear();
    // ring_ holds indices rather than points, so the widths and colours still match their source
    // points. Points within 0.0001 units of the last one kept are skipped.
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        if (ring_.empty() || (pts[i] - pts[ring_.back()]).sqrMagnitude() > 1e-8f) ring_.push_back(i);
    if (closed && ring_.size() > 2 && (pts[ring_.back()] - pts[ring_.front()]).sqrMagnitude() <= 1e-8f) ring_.pop_back();
    const int m = static_cast<int>(ring_.size());
    if (m < 2) return;
    // Two points cannot enclose anything; closing them would draw the same segment twice.
    if (m == 2) closed = false;

    pairs_.clear();
    for (int k = 0; k < m; ++k) {
        const int src = ring_[k];
        const Vector2 p = pts[src];
        // Clamping the index lets a single width or colour serve all points, and a shorter list
        // repeats its last entry.
        float w = widths[std::min<size_t>(src, widths.size() - 1)];
        Color col = colours[std::min<size_t>(src, colours.size() - 1)];
        if (w < 1.f && feather > 0) {  // thinner than a pixel: a pixel wide, fainter
            // A width of 0.25 is drawn 1 wide at a quarter of its alpha.
            col.a *= std::max(w, 0.f);
            w = 1.f;
        }
        const float hw = w * 0.5f;
        Color32 c = Color32::From(col), rim = c;
        rim.a = 0;
        const bool hasPrev = closed || k > 0, hasNext = closed || k < m - 1;
        const Vector2 prev = pts[ring_[(k + m - 1) % m]], next = pts[ring_[(k + 1) % m]];
        const Vector2 dPrev = hasPrev ? (p - prev).normalized() : Vector2{};
        const Vector2 dNext = hasNext ? (next - p).normalized() : Vector2{};
        if (!hasPrev || !hasNext) {
            const Vector2 nrm = Perp(hasPrev ? dPrev : dNext);
            // The end of an open line is cut square at its point, using the direction of its only
            // segment.
            pairs_.push_back({p + nrm * hw, p - nrm * hw, nrm, -nrm, c, rim});
            continue;
        }
        const Vector2 n0 = Perp(dPrev), n1 = Perp(dNext);
        Vector2 mid = (n0 + n1).normalized();
        const float cosHalf = mid.sqrMagnitude() > 0 ? Vector2::Dot(mid, n1) : 0.f;
        // True for turns of less than 120 degrees. `mid` is lengthened so both edges stay hw from
        // the line: a right angle gives about 1.414 * hw.
        if (cosHalf > 1.f / kMiterLimit) {
            const float len = hw / cosHalf;
            pairs_.push_back({p + mid * len, p - mid * len, mid, -mid, c, rim});
            continue;
        }
        // Bevel: the outer side gets one vertex per segment, the inner side one shared point.
        if (mid.sqrMagnitude() == 0) mid = Perp(n0);  // the line doubles back
        const float segs = std::min(Vector2::Distance(p, prev), Vector2::Distance(p, next));
        // The inner point would run far away as the turn nears a reversal, so it is held to the
        // shorter neighbouring segment, or to hw if that is longer.
        const float innerLen = std::min(cosHalf > 1e-4f ? hw / cosHalf : hw, std::max(segs, hw));
        if (Cross(dPrev, dNext) > 0) {  // turning left: the right side is outside
            // Both pairs share this point, so the strip between them shrinks to the one triangle
            // that fills the bevel.
            const Vector2 inner = p + mid * innerLen;
            pairs_.push_back({inner, p - n0 * hw, mid, -n0, c, rim});
            pairs_.push_back({inner, p - n1 * hw, mid, -n1, c, rim});
        } else {
            const Vector2 inner = p - mid * innerLen;
            pairs_.push_back({p + n0 * hw, inner, n0, -mid, c, rim});
            pairs_.push_back({p + n1 * hw, inner, n1, -mid, c, rim});
        }
    }

    const bool soft = feather > 0;
    // Vertices per pair: left, right and, when soft, left rim and right rim. The offsets 0 to 3 in
    // the index lists below depend on this order.
    const int stride = soft ? 4 : 2;
    const int base = static_cast<int>(out.vertices.size());
    for (const StrokePair& s : pairs_) {
        out.vertices.push_back({s.left, s.color, {}});
        out.vertices.push_back({s.right, s.color, {}});
        if (soft) {
            out.vertices.push_back({s.left + s.leftDir * feather, s.rim, {}});
            out.vertices.push_back({s.right + s.rightDir * feather, s.rim, {}});
        }
    }
    const int count = static_cast<int>(pairs_.size());
    // A closed stroke has one strip more, joining the last pair back to the first through the
    // modulo.
    const int strips = closed ? count : count - 1;
    for (int j = 0; j < strips; ++j) {
        const int a = base + j * stride, b = base + ((j + 1) % count) * stride;
        out.indices.insert(out.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        if (soft) {
            out.indices.insert(out.indices.end(), {a + 2, a, b, a + 2, b, b + 2});
            out.indices.insert(out.indices.end(), {a + 1, a + 3, b + 3, a + 1, b + 3, b + 1});
        }
    }
}

// Splits the quad along the diagonal from corner 0 to corner 2, so the corners must go round in
// order. It gets no soft rim.
void Tessellator::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint, Mesh& out) {
    const int base = static_cast<int>(out.vertices.size());
    const Color32 c = Color32::From(tint);
    for (int i = 0; i < 4; ++i) out.vertices.push_back({corners[i], c, uvs[i]});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
