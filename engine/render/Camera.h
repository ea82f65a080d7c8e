#pragma once
// An orthographic camera: it looks down -z at its object's x, y and shows `orthographicSize` world units
// above and below its centre - half the visible height - so a wider window shows more width, never less
// height. Cameras draw in order of `depth`; the world camera is tagged "MainCamera", an interface camera
// with a greater depth and no clear draws on top.
//
// Points: screen points are window pixels with the origin at the bottom left (as Input reports the
// pointer); viewport points are 0..1 over the camera's rect. A screen point's z is the distance in front
// of the camera (world z - camera z), so ScreenToWorldPoint(WorldToScreenPoint(p)) == p.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

// How an interface camera keeps a reference canvas (e.g. 1080 x 1920 units) in view.
enum class CanvasFit {
    None,       // use orthographicSize as it is
    Expand,     // the whole reference shows, scaled to fit; a window of another shape shows more around it
    Letterbox,  // the same scale, but the camera draws only the reference's rectangle (bars around it)
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects of layer n are drawn
    float depth = 0;
    Rect rect{0, 0, 1, 1};  // viewport: part of the window, 0..1, origin bottom left

    // Keeps `reference` units in view (centred on the camera) however the window is shaped.
    void FitReference(Vector2 reference, CanvasFit fit);
    Vector2 reference() const { return reference_; }
    CanvasFit fit() const { return fit_; }

    // The size in use: orthographicSize, or what the reference fit asks for.
    float size() const;
    // Drawing area in window pixels (origin bottom left) and its width / height.
    Rect pixelRect() const;
    float aspect() const;
    float pixelsPerUnit() const;
    // The world rectangle in view.
    Rect viewRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // World -> window pixels with the origin at the top left (what the back end draws in).
    Transform::Affine WorldToPixels() const;

    // The live camera tagged "MainCamera", else the first live camera; null when there is none.
    static Camera* main();
    // Every camera in creation order.
    static const std::vector<Camera*>& All();

private:
    Vector2 reference_{};
    CanvasFit fit_ = CanvasFit::None;
};

}  // namespace engine
