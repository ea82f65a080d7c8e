#include "game/presentation/WaterFall1.h"

#include <cmath>

void WaterFall1::Update() {
    engine::Transform& t = transform();
    // The step is in the strip's own space, so a tilted waterfall flows along its tilt.
    const float radians = t.localRotation() * 3.14159265f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vector2 step{(dir.x * c - dir.y * s) * speed, (dir.x * s + dir.y * c) * speed};
    engine::Vector3 p = t.localPosition();
    p.x += step.x;
    p.y += step.y;
    t.SetLocalPosition(p);
    if (start == nullptr || end == nullptr) return;
    const engine::Vector3 e = end->localPosition();
    const float dx = p.x - e.x, dy = p.y - e.y, dz = p.z - e.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kWrapDistance) t.SetLocalPosition(start->localPosition());
}
