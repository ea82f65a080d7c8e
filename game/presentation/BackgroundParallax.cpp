/*
 * Recomputes the layer's position from the camera and game time on each call.
 */
#include "game/presentation/BackgroundParallax.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void BackgroundParallax::Place() {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 c = cam ? cam->transform().position() : engine::Vector3{};
    float rel = base + drift * engine::Time::time - c.x * (1 - factor);
    // Brings rel into [-wrap/2, wrap/2): with wrap 20, 27 becomes 7.
    if (wrap > 0) rel -= wrap * std::floor((rel + wrap / 2) / wrap);
    const engine::Vector3 p = transform().position();
    transform().SetPosition({c.x + rel, followY ? c.y + y : y, p.z});
}
