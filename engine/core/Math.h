/*
 * Defines small float value types and free helpers, all inline or constexpr in the header. Vector2
 * and Vector3 convert into each other implicitly: widening sets z to 0 and narrowing drops it. No
 * function keeps state between calls; the smoothing functions store their motion in a velocity
 * that the caller owns and must pass back next time. The interpolations clamp t, so values outside
 * 0..1 give an end point, except LerpUnclamped, which extrapolates.
 */
#pragma once
// Small value types of the engine: vectors, colours, rectangles and the float helpers the game uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, so results of arithmetic that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero; callers must not
    // assume the result has length 1.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
    // Mirror of `v` about the plane with unit `normal`.
    static constexpr Vector2 Reflect(Vector2 v, Vector2 normal) { return v - normal * (2.f * Dot(v, normal)); }
    // Signed angle in degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross and dot products both scale with the two lengths, so the inputs need not be
        // normalized. From (2, 0) to (0, 3) this is atan2(6, 0), which is 90 degrees.
        return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * kRad2Deg;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 up() { return {0, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit, as the game mixes both freely
    constexpr operator Vector2() const { return {x, y}; }    // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
    // The spring of Mathf::SmoothDamp on a vector: eases towards `target`, never past it.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
        // The floor keeps omega finite when smoothTime is zero or negative.
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.f / smoothTime, x = omega * dt;
        // Approximates exp(-x) without calling it: for x = 1 this is 1 / 2.715, about 0.368. It
        // stays between 0 and 1 for positive x, so a long frame cannot make the spring blow up.
        const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 change = current - target;
        const Vector3 temp = (velocity + change * omega) * dt;
        velocity = (velocity - temp * omega) * decay;
        Vector3 out = target + (change + temp) * decay;
        const Vector3 toTarget = target - current, toOut = out - target;
        // A positive dot product means the step ended beyond the target as seen from the start.
        // Snapping there and dropping the velocity keeps the next call from carrying on outwards.
        if (toTarget.x * toOut.x + toTarget.y * toOut.y + toTarget.z * toOut.z > 0) {
            out = target;
            velocity = {};
        }
        return out;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // 0xRRGGBB or 0xRRGGBBAA when `withAlpha`.
    static constexpr Color Hex(uint32_t rgb, bool withAlpha = false) {
        // With alpha the red byte moves up to the top: 0xFF800040 gives r 1, g 0.502, b 0, a
        // 0.251. Without it the top byte is ignored and alpha is 1.
        if (withAlpha)
            return {((rgb >> 24) & 255) / 255.f, ((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f};
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1.f};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // The colour channels are zero too, so a Lerp from White to Clear darkens as it fades: halfway
    // is 0.5 in all four channels.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
// A tint: channel by channel, alpha too.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges are inclusive, so a point on the border shared by two adjacent rectangles is
    // inside both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
// lo must not be greater than hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. Descending ranges work as well: a = 10, b = 0,
// v = 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target when it is within one step stops the value from jittering
    // around it.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at 0 and 1, so motion starts and stops gently: t = 0.25 becomes
    // 0.0625 * 2.5 = 0.156.
    t = t * t * (3.f - 2.f * t);
    return from + (to - from) * t;
}
// Angle wrapped into (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction by
    // 360 is enough. From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes
    // 180.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
// Eases `current` towards `target` like a critically damped spring reaching it in about `smoothTime`
// seconds; `velocity` carries the motion from one call to the next. Never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Same steps as the vector version. From 0 to 10 with velocity 0, smoothTime 1 and dt 0.5:
    // omega is 2, x is 1 and decay 0.368, so temp is -10, the new velocity about 7.37 and the
    // output about 2.63.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two tests agree when the output has crossed the target from either side. Coming from
    // above, landing exactly on it counts too and also clears the velocity.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max({1.f, std::fabs(a), std::fabs(b)}); }
}  // namespace Mathf

}  // namespace engine
