#pragma once
// The main camera's orthographic size (half the visible height in world units): eased towards a
// requested share of the default size, or grown and shrunk every frame so that a boss stays in view.
// Sizes change at `zoomSpeed` per second of game time. No view is ever larger than `maxZoom`: scene data
// sets it where the backdrop and the ground still cover the screen and a figure stays readable.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Camera;
}

class CameraZoom : public engine::Component, public engine::SingleInstance<CameraZoom> {
public:
    engine::Weak<engine::Camera> cam;
    engine::Weak<engine::GameObject> camTrans;  // the camera's object (its transform)
    float zoomSpeed = 25;
    float minZoom = 5;
    float maxZoom = 20;
    float zoomDefault = 10;
    bool isZooming = false;
    float zoomTarget = 10;
    float currentZoomTmp = 10;  // the size last applied
    int dir = 0;                // +1 growing, -1 shrinking, 0 none
    bool isZoomingWithBoss = false;
    engine::Weak<engine::GameObject> bossTrans;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;

    // Takes the main camera from the camera manager and puts it at the default size.
    void OnStart();
    // Eases to `percent` of the default size (0.8: 8 from 10), kept within [minZoom, maxZoom].
    void Zoom(float percent);
    static void ZoomHandle(float percent);
    // The default size at once; the boss is forgotten.
    void ResetZoom();
    // From now on the size follows what it takes to keep `boss` in view.
    void ZoomWithBoss(engine::Transform* boss);

private:
    void Apply(float size);
};
