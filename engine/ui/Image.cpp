/*
 * Draws a sprite or a vector shape fitted to the object's rectangle, whole or partly filled.
 * DrawGraphic takes the area from DrawRect and picks one of three routes: a partial radial fill
 * becomes a polygon built by BuildRadial, a partial straight fill draws the full picture under a
 * clip, and anything else is drawn directly. FitShape and BuildRadial both write their result to
 * drawn_, a scratch copy made anew for each draw, so the authored `shape` is never altered.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"
#include "engine/render/Tessellator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"

namespace engine {

// NaN is caught first because std::clamp would let it through, every comparison with it being
// false.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point the size delta is the full size, not an addition to the span
    // between them.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite->size);
}

float Image::preferredSize(int axis) const { return sprite ? ui_math::At(sprite->size, axis) : 0.f; }

bool Image::RefreshLayoutInput() {
    // The size is kept beside the pointer, so a resized sprite is noticed even when it is the same
    // object.
    return KeepLayoutInput(kept_, Kept{sprite.get(), sprite ? sprite->size : Vector2{}});
}

Rect Image::DrawRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || r.height <= 0) return r;
    const float want = sprite->size.x / sprite->size.y;
    // The rectangle is wider than the picture, so the width shrinks and the picture is centred. A
    // square sprite in 200 x 100 becomes 100 x 100, moved right by 50.
    if (r.width / r.height > want) {
        const float w = r.height * want;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / want;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

void Image::DrawGraphic(DrawList& list, float alpha, int order) {
    const Rect r = DrawRect();
    const Color tint = Tint(alpha);
    // The final opacity is the product of both alphas, so either one at zero skips the drawing.
    if (r.width <= 0 || r.height <= 0 || tint.a * color.a <= 0) return;
    if (fillMethod != FillMethod::None && fillAmount_ <= 0) return;
    const Transform::Affine m = transform().localToWorld();

    if (fillMethod == FillMethod::Radial360 && fillAmount_ < 1) {
        BuildRadial(r);
        // The image's colour is already in drawn_, so only the tint is passed; passing `coloured`
        // as the sprite route does would apply it twice.
        list.DrawShape(drawn_, m, tint, order);
        return;
    }
    bool clipped = false;
    if ((fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) && fillAmount_ < 1) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * fillAmount_;
            // Origin 1 fills from the far edge: at a width of 200 and an amount of 0.25 the part
            // is 50 wide and starts at 150.
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * fillAmount_;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        list.PushClip(TransformRect(m, part));
        clipped = true;
    }
    if (sprite) {
        const Color coloured = Multiply(color, tint);
        if (sprite->texture) list.DrawTexture(*sprite->texture, r, sprite->uv, m, coloured, order);
        if (!sprite->shapes.empty() && sprite->size.x > 0 && sprite->size.y > 0) {
            // Scales from sprite units to the rectangle and moves the sprite's origin to the
            // centre, so its shapes are expected to lie around (0, 0). A 50 x 50 sprite in a 100 x
            // 100 rectangle is scaled by 2.
            const Transform::Affine box{r.width / sprite->size.x, 0, 0, r.height / sprite->size.y,
                                        r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            const Transform::Affine placed = m * box;
            for (const VectorShape& s : sprite->shapes) list.DrawShape(s, placed, coloured, order);
        }
    } else {
        FitShape(r);
        list.DrawShape(drawn_, m, tint, order);
    }
    // Must match the push above, or the clip would go on cutting whatever is drawn next.
    if (clipped) list.PopClip();
}

void Image::FitShape(Rect r) {
    drawn_ = shape;  // keeps the storage of the last frame's copy
    // The image's colour tints the shape's own colours (white leaves them as authored).
    drawn_.color = Multiply(shape.color, color);
    drawn_.gradientTo = Multiply(shape.gradientTo, color);
    const Vector2 centre = r.center();
    // Authored points are fractions of the rectangle: (0.5, 1) lands in the middle of its top
    // edge.
    auto place = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
    switch (shape.kind) {
        case ShapeKind::Polygon:
            if (shape.points.empty()) {
                drawn_.points.assign({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
                break;
            }
            [[fallthrough]];
        case ShapeKind::Capsule:
        case ShapeKind::Polyline:
            for (Vector2& p : drawn_.points) p = place(p);
            break;
        case ShapeKind::Circle:
            drawn_.center = centre;
            drawn_.radius = std::min(r.width, r.height) * 0.5f;
            break;
        case ShapeKind::Ellipse:
        case ShapeKind::RoundedRect:
            drawn_.center = centre;
            drawn_.size = {r.width, r.height};
            break;
    }
}

// Builds the filled sector as a polygon that starts at the centre and follows the outline from the
// start angle through the sweep. Circles and ellipses get a curved edge; every other kind is cut
// from the plain rectangle.
void Image::BuildRadial(Rect r) {
    drawn_ = shape;
    drawn_.kind = ShapeKind::Polygon;
    drawn_.color = Multiply(shape.color, color);
    drawn_.gradientTo = Multiply(shape.gradientTo, color);
    drawn_.points.clear();
    const bool round = shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Ellipse;
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (shape.kind == ShapeKind::Circle) hw = hh = std::min(hw, hh);
    const Vector2 c = r.center();
    constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The double modulo brings negative origins into range: -1 becomes 3, the left side.
    const float start = kStart[((fillOrigin % 4) + 4) % 4];
    // Angles grow anticlockwise, so a clockwise fill counts down.
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = fillAmount_ * 360.f;
    auto boundary = [&](float degrees) {
        const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
        if (round) return c + Vector2{hw * cs, hh * sn};
        constexpr float inf = std::numeric_limits<float>::infinity();
        // The ray ends at whichever side it meets first. With half sizes 50 and 20, at 45 degrees
        // the distances are about 70.7 and 28.3, so the point is (20, 20) from the centre. A ray
        // parallel to a side never meets it, hence infinity in place of a division by nearly zero.
        const float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : inf, std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : inf);
        return c + Vector2{cs, sn} * t;
    };

    drawn_.points.push_back(c);
    if (round) {
        // Segments follow the amount, 64 for a full turn: a quarter takes 16 steps and 17 edge
        // points. At least 2 keep a thin slice a valid polygon.
        const int steps = std::max(2, static_cast<int>(std::ceil(64 * fillAmount_)));
        for (int i = 0; i <= steps; ++i) drawn_.points.push_back(boundary(start + dir * sweep * i / steps));
        return;
    }
    // The rectangle's corners met on the way, in the order the sweep meets them.
    float corners[4];
    int n = 0;
    const Vector2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const Vector2 s : signs) {
        const float angle = std::atan2(s.y * hh, s.x * hw) * kRad2Deg;
        // How far the sweep turns before it reaches this corner, from 0 to 360. In a square filled
        // clockwise from the bottom, the bottom left corner comes at 45 and the top left at 135.
        float d = std::fmod((angle - start) * dir, 360.f);
        if (d < 0) d += 360.f;
        // Both bounds are strict because the start and end points are added separately, and a
        // corner lying on one would be doubled.
        if (!(d > 0 && d < sweep)) continue;
        int at = n++;
        // Insertion sort by distance; without it the outline would cross itself, as the corners
        // are visited in a fixed order.
        for (; at > 0 && corners[at - 1] > d; --at) corners[at] = corners[at - 1];
        corners[at] = d;
    }
    drawn_.points.push_back(boundary(start));
    for (int i = 0; i < n; ++i) drawn_.points.push_back(boundary(start + dir * corners[i]));
    drawn_.points.push_back(boundary(start + dir * sweep));
}

}  // namespace engine
