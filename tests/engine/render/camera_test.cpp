// Cameras: orthographic size is half the visible height at any window shape; points round-trip.
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace engine;

namespace {
struct WindowCase {
    int width, height;
};
class CameraAtSize : public RenderFixture, public ::testing::WithParamInterface<WindowCase> {};
}  // namespace

TEST_P(CameraAtSize, ShowsTwiceTheSizeInHeightAndMoreWidthWhenWider) {
    const auto [w, h] = GetParam();
    render.SetScreenSize(w, h);
    Camera* cam = MakeCamera("cam", 10, {3, -2, -10});

    // The top and bottom edges of the window are `size` above and below the camera.
    EXPECT_NEAR(cam->WorldToScreenPoint({3, 8, 0}).y, h, 1e-3);
    EXPECT_NEAR(cam->WorldToScreenPoint({3, -12, 0}).y, 0, 1e-3);
    const Rect view = cam->viewRect();
    EXPECT_FLOAT_EQ(view.height, 20);
    EXPECT_NEAR(view.width, 20.f * static_cast<float>(w) / static_cast<float>(h), 1e-3);
    EXPECT_NEAR(cam->pixelsPerUnit(), h / 20.0, 1e-4);

    // The camera's position is the centre of the window.
    const Vector3 centre = cam->WorldToScreenPoint({3, -2, 0});
    EXPECT_NEAR(centre.x, w / 2.0, 1e-3);
    EXPECT_NEAR(centre.y, h / 2.0, 1e-3);

    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-7.5f, 4.25f, 1}, Vector3{100, -50, 0}}) {
        const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
        const Vector3 viaViewport = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
        EXPECT_NEAR(viaViewport.x, p.x, 1e-3);
        EXPECT_NEAR(viaViewport.y, p.y, 1e-3);
    }
    // A screen point (a touch) maps into the world and back to the same pixel.
    const Vector3 touch{w * 0.25f, h * 0.8f, 10};
    const Vector3 again = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(touch));
    EXPECT_NEAR(again.x, touch.x, 1e-2);
    EXPECT_NEAR(again.y, touch.y, 1e-2);
    EXPECT_NEAR(cam->ScreenToViewportPoint(touch).x, 0.25, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraAtSize,
                         ::testing::Values(WindowCase{540, 960}, WindowCase{1080, 1920}, WindowCase{1920, 1080}));

TEST_F(RenderFixture, InterfaceCanvasKeepsTheReferenceInViewAtAnyShape) {
    Camera* ui = MakeCamera("ui", 1, {540, 960, 0});
    ui->FitReference({1080, 1920}, CanvasFit::Expand);
    struct Case {
        int w, h;
        float size;  // half the visible height, in canvas units
    } cases[] = {
        {540, 960, 960},    // the reference shape: exactly the canvas
        {1920, 1080, 960},  // landscape: full height, more width around it
        {1080, 2400, 1200}, // a taller phone: full width, more height around it
    };
    for (const Case& c : cases) {
        render.SetScreenSize(c.w, c.h);
        EXPECT_NEAR(ui->size(), c.size, 1e-3) << c.w << "x" << c.h;
        const Rect v = ui->viewRect();
        EXPECT_LE(v.x, 0.01f);
        EXPECT_GE(v.x + v.width, 1079.99f);
        EXPECT_LE(v.y, 0.01f);
        EXPECT_GE(v.y + v.height, 1919.99f);
    }

    // Letterbox: the camera draws only a 9:16 rectangle in the middle of a landscape window.
    ui->FitReference({1080, 1920}, CanvasFit::Letterbox);
    render.SetScreenSize(1920, 1080);
    const Rect px = ui->pixelRect();
    EXPECT_NEAR(px.height, 1080, 1e-3);
    EXPECT_NEAR(px.width, 1080 * 1080 / 1920.0, 1e-2);
    EXPECT_NEAR(px.x, (1920 - px.width) / 2, 1e-2);
    EXPECT_NEAR(ui->WorldToScreenPoint({0, 0, 0}).x, px.x, 1e-2);
}

TEST_F(RenderFixture, MainCameraIsTheTaggedOneOrTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", 5);
    Camera* tagged = MakeCamera("tagged", 5);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}
