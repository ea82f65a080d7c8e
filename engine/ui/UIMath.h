#pragma once
// Small helpers shared by the toolkit's sources: a vector's component by axis (0 = x, 1 = y).
#include "engine/core/Math.h"

namespace engine::ui_math {

inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 Min(Rect r) { return {r.x, r.y}; }
inline Vector2 Max(Rect r) { return {r.x + r.width, r.y + r.height}; }
inline Vector2 Size(Rect r) { return {r.width, r.height}; }

}  // namespace engine::ui_math
