// Rectangles: anchors and pivots at different window shapes, the canvas's scaling, point conversions.
#include "engine/render/Camera.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Expected on screen at 540 x 960 (canvas 1080 x 1920, scale 0.5) and at 1080 x 2340 (a taller phone:
    // scale 1, canvas 1080 x 2340), pixels from the bottom left.
    Rect at540x960, at1080x2340;
};

const Placement kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {220, 455, 100, 50}, {440, 1120, 200, 100}},
    {"top-right corner, pivot at its own top right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100},
     {430, 895, 100, 50}, {860, 2210, 200, 100}},
    {"bottom-left corner, pivot at the centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100},
     {0, 0, 100, 50}, {0, 0, 200, 100}},
    {"stretched across the top, 40 in from each side", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-80, 150},
     {20, 885, 500, 75}, {40, 2190, 1000, 150}},
    {"stretched over everything less a 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
     {5, 5, 530, 950}, {10, 10, 1060, 2320}},
};

}  // namespace

TEST_F(UITest, AnchorsAndPivotsPlaceRectanglesAtTwoWindowShapes) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        render.SetScreenSize(540, 960);
        Frame();
        RectTransform* rt = Make(p.name, root(), p.anchorMin, p.anchorMax, p.pivot, p.position, p.size);
        ExpectRectNear(ScreenRect(*rt), p.at540x960);

        render.SetScreenSize(1080, 2340);
        Frame();
        ExpectRectNear(ScreenRect(*rt), p.at1080x2340);
        EXPECT_EQ(rt->anchoredPosition(), p.position) << "a resize keeps the rectangle's own values";
        Destroy(&rt->gameObject());
    }
}

TEST_F(UITest, ScaleModesKeepTheReferenceInView) {
    struct Case {
        CanvasScaleMode mode;
        int width, height;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {CanvasScaleMode::Expand, 540, 960, 0.5f, {1080, 1920}},
        {CanvasScaleMode::Expand, 1080, 2340, 1, {1080, 2340}},      // taller: more canvas above and below
        {CanvasScaleMode::Expand, 1920, 1080, 0.5625f, {3413.33f, 1920}},  // landscape: more at the sides
        {CanvasScaleMode::MatchWidth, 1920, 1080, 1920.f / 1080, {1080, 607.5f}},
        {CanvasScaleMode::MatchHeight, 1080, 2340, 2340.f / 1920, {886.15f, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode));
        canvas->scaleMode = c.mode;
        render.SetScreenSize(c.width, c.height);
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
        ExpectRectNear(ScreenRect(canvas->rectTransform()), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    }
}

TEST_F(UITest, PositionsWrittenToTheTransformBecomeTheAnchoredPosition) {
    // A coin flown by Transform::SetPosition keeps its place through the canvas's layout pass.
    RectTransform* counter = Make("counter", root(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 80});
    RectTransform* coin = MakeAt("coin", {540, 960}, {40, 40});
    Vector3 target[4];
    counter->GetWorldCorners(target);
    coin->transform().SetPosition(target[2]);  // the counter's top-right corner
    Frame();
    EXPECT_NEAR(coin->transform().position().x, target[2].x, 1e-3f);
    EXPECT_NEAR(coin->transform().position().y, target[2].y, 1e-3f);
    const Vector2 onCanvas = canvas->ScreenToCanvas(canvas->WorldToScreen(coin->transform().position()));
    EXPECT_NEAR(onCanvas.x, 1080 - 40, 1e-2f);
    EXPECT_NEAR(onCanvas.y, 1920 - 40, 1e-2f);
    EXPECT_NEAR(coin->anchoredPosition().x, 1040, 1e-2f) << "anchored to the bottom left, pivot at its centre";
}

TEST_F(UITest, GameWorldPointsMapOntoTheCanvasThroughTheWorldCamera) {
    GameObject* camObj = CreateGameObject("Main Camera");
    camObj->tag = "MainCamera";
    Camera* world = camObj->AddComponent<Camera>();
    world->orthographicSize = 5;
    world->cullingMask &= ~(1u << kUILayer);
    camObj->transform().SetPosition({10, 0, -10});
    Frame();
    struct Case {
        Vector3 world;
        Vector2 canvasPoint;
    };
    const Case cases[] = {{{10, 0, 0}, {540, 960}}, {{10, 5, 0}, {540, 1920}}, {{10 - 2.8125f, -5, 0}, {0, 0}}};
    for (const Case& c : cases) {
        const Vector2 p = canvas->WorldToCanvas(c.world, *world);
        EXPECT_NEAR(p.x, c.canvasPoint.x, 0.01f);
        EXPECT_NEAR(p.y, c.canvasPoint.y, 0.01f);
        // An interface object put at the mapped point shows over the world point.
        RectTransform* marker = MakeAt("marker", {0, 0}, {10, 10});
        marker->transform().SetPosition(canvas->GameWorldToInterfaceWorld(c.world, *world));
        const Vector2 s = canvas->WorldToScreen(marker->transform().position());
        const Vector3 expected = world->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, expected.x, 0.01f);
        EXPECT_NEAR(s.y, expected.y, 0.01f);
    }
}

TEST_F(UITest, ScreenPointsLandInLocalRectangles) {
    RectTransform* box = Make("box", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 200}, {300, 100});
    box->transform().SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(box->ScreenPointToLocalPoint(Screen({540 + 100 + 2 * 150, 960 + 200 + 2 * 50}), local));
    EXPECT_NEAR(local.x, 150, 0.01f);
    EXPECT_NEAR(local.y, 50, 0.01f);
    EXPECT_TRUE(box->ContainsScreenPoint(Screen({540 + 100 + 590, 960 + 210})));
    EXPECT_FALSE(box->ContainsScreenPoint(Screen({540 + 90, 960 + 210})));
}

// The canvas's pass of every frame walks only what is shown; whatever happened to a hidden panel meanwhile
// (a resized window, a new parent, its own values) shows right on the frame it is shown.
TEST_F(UITest, AHiddenPanelIsPlacedRightWhenShown) {
    render.SetScreenSize(540, 960);
    Frame();
    RectTransform* panel = Make("panel", root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* corner = Make("corner", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    RectTransform* holder = Make("holder", root(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    RectTransform* moved = Make("moved", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    panel->gameObject().SetActive(false);
    moved->gameObject().SetActive(false);

    // Hidden: the window grows, the moved one gets a new parent (keeping its own values), and draws nothing.
    render.SetScreenSize(1080, 2340);
    Frame();
    moved->transform().SetParent(&holder->transform(), false);
    Frame(3);

    // Shown during a frame, as a panel is: placed before the frame draws.
    struct Show : Component {
        GameObject* panel = nullptr;
        GameObject* moved = nullptr;
        void Update() override {
            panel->SetActive(true);
            moved->SetActive(true);
        }
    };
    Show* show = CreateGameObject("show")->AddComponent<Show>();
    show->panel = &panel->gameObject();
    show->moved = &moved->gameObject();
    Frame();
    ExpectRectNear(ScreenRect(*corner), {1080 - 10 - 100, 2340 - 10 - 50, 100, 50});
    // The holder spans 300 x 300 canvas units from (100, 100): its centre is at 250, in pixels of a 1080 wide
    // window at scale 1.
    ExpectRectNear(ScreenRect(*moved), {250 - 20, 250 - 20, 40, 40});
}
