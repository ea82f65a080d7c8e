/*
 * Collects coloured line segments in one shared store and hands them to a DrawList as strokes once
 * per Submit(). Circles, boxes and polygons are broken into segments on entry, so the store holds
 * only one kind of item and capacity is counted in segments. Submit() raises onDraw, draws what is
 * stored, then ages it.
 */
#include "engine/render/DebugDraw.h"

#include <climits>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

struct Item {
    Vector2 a, b;  // segment ends
    Color color;
    float remaining;
};

struct Store {
    std::vector<Item> items;
    // Reserving the full capacity up front means Add() never reallocates, as it stops at the same
    // number.
    Store() { items.reserve(DebugDraw::kCapacity); }
};
Store& store() {
    static Store s;
    return s;
}

void Add(Vector2 a, Vector2 b, Color color, float duration) {
    auto& items = store().items;
    if (static_cast<int>(items.size()) < DebugDraw::kCapacity) items.push_back({a, b, color, duration});
}

constexpr int kCircleSegments = 24;

}  // namespace

void DebugDraw::Line(Vector2 a, Vector2 b, Color color, float duration) {
    if (enabled) Add(a, b, color, duration);
}

void DebugDraw::Ray(Vector2 origin, Vector2 direction, Color color, float duration) {
    if (enabled) Add(origin, origin + direction, color, duration);
}

void DebugDraw::Circle(Vector2 c, float r, Color color, float duration) {
    if (!enabled) return;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kCircleSegments;
        Add(c + Vector2{std::cos(a0), std::sin(a0)} * r, c + Vector2{std::cos(a1), std::sin(a1)} * r, color, duration);
    }
}

void DebugDraw::Box(Vector2 c, Vector2 size, float angle, Color color, float duration) {
    if (!enabled) return;
    const float r = angle * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Half-extent vectors along the box's turned axes; adding and subtracting them gives the
    // corners in outline order, as Polygon() needs.
    const Vector2 hx = Vector2{cs, sn} * (size.x * 0.5f), hy = Vector2{-sn, cs} * (size.y * 0.5f);
    const Vector2 p[4] = {c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy};
    Polygon(p, color, duration);
}

void DebugDraw::Polygon(std::span<const Vector2> points, Color color, float duration) {
    if (!enabled || points.size() < 2) return;
    // The modulo joins the last point back to the first; two points therefore store the same
    // segment twice.
    for (size_t i = 0; i < points.size(); ++i) Add(points[i], points[(i + 1) % points.size()], color, duration);
}

void DebugDraw::Clear() { store().items.clear(); }
int DebugDraw::count() { return static_cast<int>(store().items.size()); }

void DebugDraw::Submit(DrawList& list, float realSeconds) {
    if (!enabled) {
        Clear();
        return;
    }
    // Raised before the items are read, so what subscribers add now is drawn in this same frame.
    onDraw.Invoke();
    list.Begin(nullptr, -1);
    constexpr float kWidth = 2;  // pixels
    auto& items = store().items;
    for (const Item& it : items) {
        const Vector2 seg[2] = {it.a, it.b};
        // One width and one colour serve both ends, as DrawStroke() repeats the last entry.
        // INT_MAX sorts the lines after lower orders.
        list.DrawStroke(seg, std::span(&kWidth, 1), std::span(&it.color, 1), false, INT_MAX, true);
    }
    // Ageing follows drawing, so an item is drawn before it can expire. At 0.016 s a frame, a
    // duration of 0.03 leaves 0.014, then -0.002, and is drawn twice.
    std::erase_if(items, [&](Item& it) { return (it.remaining -= realSeconds) < 0; });
}

}  // namespace engine
