// The interface under test: an engine, the Null render back end on a 540 x 960 pretend screen (half the
// reference resolution, so one screen pixel is two canvas units), an EventSystem and one canvas.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UI.h"

namespace ui_test {

using namespace engine;

struct UITest : ::testing::Test {
    Engine engine;
    RenderSystem render{RenderSystem::Settings{RenderSystem::Backend::Null, 540, 960}};
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        engine.AddSystem(&render);
        events = CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    }

    Transform* root() { return &canvas->transform(); }

    // An object with a rectangle: anchors, pivot, anchored position and size delta.
    RectTransform* Make(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
        RectTransform* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A rectangle of `size` centred on the canvas point `centre` (canvas units from the bottom left).
    RectTransform* MakeAt(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        return Make(name, parent ? parent : root(), {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    }
    template <class T>
    T* Add(RectTransform* rt) {
        return rt->gameObject().AddComponent<T>();
    }

    // The rectangle on screen, in pixels from the bottom left.
    Rect ScreenRect(const RectTransform& rt) const {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        const Vector2 lo = canvas->WorldToScreen(c[0]), hi = canvas->WorldToScreen(c[2]);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Screen point of a canvas point.
    Vector2 Screen(Vector2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    void Down(Vector2 canvasPoint) {
        engine.PushEvent(PlatformEvent::Down(Screen(canvasPoint)));
        Frame();
    }
    void MoveTo(Vector2 canvasPoint) {
        engine.PushEvent(PlatformEvent::Move(Screen(canvasPoint)));
        Frame();
    }
    void Up(Vector2 canvasPoint) {
        engine.PushEvent(PlatformEvent::Up(Screen(canvasPoint)));
        Frame();
    }
    // Press and release within one frame.
    void Tap(Vector2 canvasPoint) {
        engine.PushEvent(PlatformEvent::Down(Screen(canvasPoint)));
        engine.PushEvent(PlatformEvent::Up(Screen(canvasPoint)));
        Frame();
    }
    // A finger pressed at `from`, moved to `to` in `steps` frames, lifted there.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
};

inline void ExpectRectNear(Rect actual, Rect expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace ui_test
