/*
 * Caches both cameras in weak references and fetches one again on request once it is gone.
 */
#include "game/presentation/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/CameraZoom.h"

void CameraManager::OnStart() {
    ++startCount;
    mainCam = engine::Camera::main();
    cameraZoom = CameraZoom::instance;
    // CameraZoom::OnStart calls back into GetMainCamera, so mainCam is taken first.
    if (cameraZoom) cameraZoom->OnStart();
}

engine::Camera* CameraManager::GetMainCamera() {
    if (!mainCam) mainCam = engine::Camera::main();
    return mainCam;
}

engine::Camera* CameraManager::GetUICamera() {
    if (!uiCam) uiCam = &engine::Canvas::SharedCamera();
    return uiCam;
}
