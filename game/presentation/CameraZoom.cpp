#include "game/presentation/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraManager.h"

namespace {
// Limits come from scene data; an inverted pair must not make the clamp undefined (the lower one wins).
float Clamp(float v, float lo, float hi) { return std::fmax(lo, std::fmin(v, hi)); }
}  // namespace

void CameraZoom::OnStart() {
    cam = CameraManager::instance ? CameraManager::instance->GetMainCamera() : engine::Camera::main();
    camTrans = cam ? &cam->gameObject() : nullptr;
    Apply(zoomDefault);
    isZooming = false;
}

void CameraZoom::Apply(float size) {
    currentZoomTmp = size;
    if (cam) cam->orthographicSize = size;
}

void CameraZoom::Zoom(float percent) {
    // A target the per-frame clamp can never reach would leave the zoom running for ever.
    zoomTarget = Clamp(zoomDefault * percent, minZoom, maxZoom);
    if (currentZoomTmp == zoomTarget) {
        isZooming = false;
        dir = 0;
    } else {
        isZooming = true;
        dir = currentZoomTmp < zoomTarget ? 1 : -1;
    }
}

void CameraZoom::ZoomHandle(float percent) {
    if (instance) instance->Zoom(percent);
}

void CameraZoom::ResetZoom() {
    isZooming = false;
    Apply(zoomDefault);
    bossTrans.reset();
    isZoomingWithBoss = false;
}

void CameraZoom::ZoomWithBoss(engine::Transform* boss) {
    bossTrans = boss ? &boss->gameObject() : nullptr;
    isZoomingWithBoss = boss != nullptr;
}

void CameraZoom::Update() {
    if (!cam) return;
    const float dt = engine::Time::deltaTime;
    if (isZooming) {
        const float size = Clamp(cam->orthographicSize + dir * zoomSpeed * dt, minZoom, maxZoom);
        Apply(size);
        if (dir == 0 || (dir == 1 && zoomTarget <= size) || (dir == -1 && zoomTarget >= size)) {
            Apply(zoomTarget);
            isZooming = false;
        }
    }
    if (isZoomingWithBoss) {
        if (!bossTrans) {
            isZoomingWithBoss = false;
            return;
        }
        const engine::Vector3 c = cam->transform().position(), b = bossTrans->transform().position();
        const float dx = std::fabs(c.x - b.x);
        float dy = c.y - b.y;
        if (dy < 0) dy = 3 - dy;
        const float size = cam->orthographicSize;
        if (dx < 4 && dy < 6.75f)
            Apply(Clamp(size - zoomSpeed * dt, zoomDefault, maxZoom));
        else  // maxZoom bounds the fight too: beyond it the backdrop ends and the figures grow unreadable
            Apply(Clamp(size + zoomSpeed * dt, zoomDefault, std::min(std::max(2 * dx + 5, dy + 5.75f), maxZoom)));
    }
}
