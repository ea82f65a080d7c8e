#pragma once
// The root of an interface tree: it sizes itself from the window, lays its tree out after every change (see
// Layout.h) and draws it through the interface camera, on top of the world.
//
// Scaling: the tree is built for `referenceResolution` (1080 x 1920 portrait) canvas units. `scaleFactor` is
// screen pixels per canvas unit: MatchWidth keeps the reference width, MatchHeight the height, and Expand
// (the default) the smaller of the two ratios, so the whole reference stays visible and a window of another
// shape adds canvas units on one side; anchors spread the interface over them.
//
// Drawing: canvases are Renderers on kUILayer, seen by one shared interface camera ("UICamera", depth 100,
// no clear, culling only kUILayer, one world unit per screen pixel). The world camera must leave kUILayer
// out of its culling mask, and be tagged "MainCamera" so that Camera::main() never picks the interface's. The canvas object follows the interface camera and carries the scale, so the
// interface's world units are screen pixels around the camera. Canvases draw by `sortingOrder`
// (Renderer), then by creation; a Canvas below another one draws its own subtree with its own order.
//
// Points: screen points are pixels with the origin at the bottom left (as Input reports them); canvas
// points are canvas units with the origin at the canvas's bottom-left corner; interface world points are
// what Transform::position() of an interface object reads.
#include <vector>

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasScaleMode { MatchWidth, MatchHeight, Expand };

class Canvas : public Renderer {
public:
    Canvas();
    ~Canvas() override;

    Vector2 referenceResolution{1080, 1920};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    // The camera that shows this canvas; the shared interface camera when left empty.
    Weak<Camera> camera;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    Camera* renderCamera() const;
    RectTransform& rectTransform() const;

    // Screen pixels per canvas unit, and the canvas's size in canvas units (from the current window).
    float scaleFactor() const;
    Vector2 size() const;

    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 interfaceWorld) const;
    // Where a point of the game world, seen through `worldCamera`, lies on this canvas (canvas units).
    Vector2 WorldToCanvas(Vector3 gameWorld, const Camera& worldCamera) const;
    // The same as an interface world point, for placing an object of this canvas over it.
    Vector3 GameWorldToInterfaceWorld(Vector3 gameWorld, const Camera& worldCamera) const;

    // Sizes the canvas to the window, runs the layout controllers and places every rectangle. Runs every
    // frame (LateUpdate), laying out only when something the last layout read changed (see Layout.h);
    // call it to see the result of changes at once.
    void UpdateLayout();

    // The raycast target drawn topmost under `screen` in this canvas's own subtree, or null.
    Graphic* Raycast(Vector2 screen) const;

    // Canvases alive, in creation order.
    static const std::vector<Canvas*>& All();
    // The interface camera, made on first use.
    static Camera& SharedCamera();

    void Awake() override;
    void LateUpdate() override;
    void Draw(DrawList& list) override;

private:
    // Whether the last layout may be out of date.
    bool LayoutStale() const;

    LayoutWatch watch_;  // what the last layout read
    uint64_t laidOutAt_ = 0;  // the layout version the last layout left, 0 when it changed something
    void DrawNode(Transform& node, float alpha, DrawList& list, bool self) const;
    void RaycastNode(Transform& node, Vector2 world, bool blocks, bool self, Graphic*& best) const;
};

}  // namespace engine
