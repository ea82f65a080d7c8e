#pragma once
// Hands out the world camera and the interface camera, and starts the zoom of the world camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Camera;
}
class CameraZoom;

class CameraManager : public engine::Component, public engine::SingleInstance<CameraManager> {
public:
    engine::Weak<engine::Camera> mainCam;
    engine::Weak<engine::Camera> uiCam;
    engine::Weak<CameraZoom> cameraZoom;
    int startCount = 0;  // how often the boot started us (it must be once)

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Takes the engine's main camera and starts the zoom.
    void OnStart();
    // The world camera, fetched again when the one held is gone; null when the scene has none.
    engine::Camera* GetMainCamera();
    // The shared interface camera (made on first use).
    engine::Camera* GetUICamera();
};
