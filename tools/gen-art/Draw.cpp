// Drawing helpers shared by every recipe.
#include <cmath>

#include "Art.h"

namespace art {

// Builds and alters the shapes that the recipes string together. The colour and shape helpers take
// their argument by value and return the changed copy, so calls can be nested, as in
// Ink(Grad(...)). The point makers return plain outlines for Poly or Line, while Move, ScaleAll
// and Append change a whole set in place. Dice supplies repeatable randomness to Blob and to the
// recipes.
const Color kInk = Color::Hex(0x1b1b24);

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }
Color Hexa(uint32_t rgba) { return Color::Hex(rgba, true); }

// Below 1 the channels are multiplied towards black; above 1 they move towards white by f - 1.
// With f 1.35 a channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48. Alpha is kept.
Color Shade(Color c, float f) {
    auto ch = [f](float v) { return engine::Mathf::Clamp01(f < 1 ? v * f : v + (1 - v) * (f - 1)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Color Alpha(Color c, float a) { return c.WithAlpha(a); }

VectorShape Rect(float x0, float y0, float x1, float y1, Color col) {
    return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, col);
}

VectorShape Grad(VectorShape s, Color to, float angle) {
    s.gradient = true;
    s.gradientTo = to;
    s.gradientAngle = angle;
    return s;
}

VectorShape Ink(VectorShape s, float width) { return Edge(std::move(s), kInk, width); }

VectorShape Edge(VectorShape s, Color c, float width) {
    s.outline = c;
    s.outlineWidth = width;
    return s;
}

// Needs at least one point, as it reads the first and last. All the ink goes down before any
// colour, or the ink caps would cut across the coloured line.
void InkedLine(Shapes& out, std::vector<Vector2> pts, float width, Color col, float ink) {
    // Round ends: a cap at each end, ink under colour.
    const Vector2 ends[2] = {pts.front(), pts.back()};
    for (Vector2 e : ends) out.push_back(Circle(e, width / 2 + ink, kInk));
    out.push_back(Line(pts, width + 2 * ink, kInk));
    for (Vector2 e : ends) out.push_back(Circle(e, width / 2, col));
    out.push_back(Line(std::move(pts), width, col));
}

// `steps` must be at least 1 and gives steps + 1 points. With a1 below a0 the arc runs clockwise.
// A negative `ry` means a circle.
std::vector<Vector2> Arc(Vector2 c, float r, float a0, float a1, int steps, float ry) {
    if (ry < 0) ry = r;
    std::vector<Vector2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Star(Vector2 c, float outer, float inner, int n, float rotation) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        float a = (rotation + 180.f * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Ngon(Vector2 c, float r, int n, float rotation) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = (rotation + 360.f * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// One factor scales both radii of a point, so it moves straight in or out: rough 0.28 keeps it
// between 0.72 and 1.28.
std::vector<Vector2> Blob(Vector2 c, Vector2 radii, int n, float rough, uint32_t seed) {
    Dice dice(seed);
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        float k = 1 + rough * (dice.Next() * 2 - 1);
        pts.push_back({c.x + radii.x * k * std::cos(a), c.y + radii.y * k * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Move(Shapes& shapes, Vector2 by) {
    for (VectorShape& s : shapes) {
        s.center = s.center + by;
        for (Vector2& p : s.points) p = p + by;
    }
}

void ScaleAll(Shapes& shapes, float by) {
    for (VectorShape& s : shapes) {
        s.center = s.center * by;
        for (Vector2& p : s.points) p = p * by;
        s.radius *= by;
        s.size = s.size * by;
        s.cornerRadius *= by;
        s.lineWidth *= by;
        s.outlineWidth *= by;
    }
}

void Append(Shapes& to, const Shapes& from) { to.insert(to.end(), from.begin(), from.end()); }

// The state must not be zero, as shifts and xors would leave it there; the constructor turns seed
// 0 into 1. Dropping to 24 bits lets a float hold the number exactly, so the result stays below 1.
float Dice::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / static_cast<float>(1u << 24);
}

float Dice::Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

int Dice::Int(int lo, int hiInclusive) {
    int n = hiInclusive - lo + 1;
    int v = lo + static_cast<int>(Next() * static_cast<float>(n));
    return v > hiInclusive ? hiInclusive : v;
}

}  // namespace art
