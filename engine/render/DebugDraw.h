#pragma once
// Debug drawing over the world (F1 in the window build): lines, rays, circles and boxes in world units,
// drawn by the main camera on top of everything, two pixels wide. Anyone may feed it - the physics
// world its colliders, triggers and rays, the app its markers - so drawing needs nothing from them.
// While it is off every call returns at once. `duration` is in real seconds (0: this frame only), so
// items stay readable while the game is paused or slowed.
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class DrawList;

class DebugDraw {
public:
    static constexpr int kCapacity = 4096;  // items beyond this are dropped until some expire

    static inline bool enabled = false;
    // Raised once per drawn frame while enabled, just before drawing: subscribe to draw per-frame items.
    static inline Event<void()> onDraw;

    static void Line(Vector2 a, Vector2 b, Color color = {0, 1, 0, 1}, float duration = 0);
    static void Ray(Vector2 origin, Vector2 direction, Color color = {1, 1, 0, 1}, float duration = 0);
    static void Circle(Vector2 center, float radius, Color color = {0, 1, 0, 1}, float duration = 0);
    // A box turned by `angle` degrees about its centre.
    static void Box(Vector2 center, Vector2 size, float angle = 0, Color color = {0, 1, 0, 1}, float duration = 0);
    // A closed outline through `points`.
    static void Polygon(std::span<const Vector2> points, Color color = {0, 1, 0, 1}, float duration = 0);
    static void Clear();
    static int count();

    // Render side: raises onDraw, hands every item to `list` (layer -1, the main camera) and ages them
    // by `realSeconds`, dropping the expired ones.
    static void Submit(DrawList& list, float realSeconds);
};

}  // namespace engine
