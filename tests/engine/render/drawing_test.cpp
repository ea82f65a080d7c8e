// What the render system draws: order, culling by camera view and layer, visibility notices, debug items.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "render_fixture.h"

using namespace engine;

namespace {

// Drives the render system frame by frame and checks what lands in its draw list and what
// renderers report about themselves. The fixture starts with one tagged camera; a test adds
// sprites or lines, calls Frame, then reads back the names of the drawn objects. The list reflects
// the last frame, so a change to a renderer, layer or camera shows only after another Frame.
// Bounds are the exception: they are asked of the sprite directly and must be right at once.
VectorShape Square(float half = 0.5f) {
    VectorShape s;
    s.points = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    return s;
}

struct Drawing : RenderFixture {
    Camera* cam = nullptr;
    Drawing() {
        // Size 5 is half the visible height, so the camera starts with ten units in view from top
        // to bottom. The tag makes it the main camera, the one whose view decides when
        // OnBecameVisible is sent.
        cam = MakeCamera("Main Camera", 5);
        cam->gameObject().tag = "MainCamera";
    }
    SpriteRenderer* Sprite(const char* name, int order, Vector3 at = {}) {
        GameObject* go = CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->shapes.push_back(Square());
        s->sortingOrder = order;
        return s;
    }
    // The objects drawn, in drawing order.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        // sorted() holds indexes into commands(), not the commands themselves. Commands without a
        // source object are skipped, so the names cover only what game objects submitted.
        for (uint32_t i : render.drawList().sorted()) {
            const auto& c = render.drawList().commands()[i];
            if (c.source) names.push_back(c.source->gameObject().name);
        }
        return names;
    }
};

struct VisibilityProbe : Component {
    int seen = 0;
    void OnBecameVisible() override { ++seen; }
};

}  // namespace

TEST_F(Drawing, SortsBySortingOrderThenCreation) {
    Sprite("front", 10);
    Sprite("back-a", -5);
    Sprite("middle", 0);
    Sprite("back-b", -5);
    SpriteRenderer* late = Sprite("late-front", 10);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back-a", "back-b", "middle", "front", "late-front"}));

    late->sortingOrder = -100;
    Frame();
    EXPECT_EQ(Drawn().front(), "late-front");
    late->SetEnabled(false);
    Frame();
    EXPECT_EQ(Drawn().size(), 4u);
}

TEST_F(Drawing, CullsByViewAndByLayerMask) {
    Sprite("here", 0, {1, 1, 0});
    Sprite("far away", 0, {500, 0, 0});
    SpriteRenderer* ui = Sprite("interface", 0, {0, 0, 0});
    ui->gameObject().SetLayer(5);
    // Clears bit 5 alone, so the sprite on layer 5 is dropped though it sits in the middle of the
    // view; the far one is dropped by position, 500 units off.
    cam->cullingMask = ~(1u << 5);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"here"}));

    // An interface camera that sees only layer 5 brings it back.
    Camera* uiCam = MakeCamera("ui", 5);
    uiCam->cullingMask = 1u << 5;
    uiCam->depth = 1;
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"here", "interface"}));
    EXPECT_EQ(render.stats().cameras, 2);
}

TEST_F(Drawing, BecameVisibleEachTimeARendererEntersTheMainView) {
    SpriteRenderer* s = Sprite("light", 0, {20, 0, 0});
    auto* probe = s->gameObject().AddComponent<VisibilityProbe>();
    Frame();
    EXPECT_EQ(probe->seen, 0);
    EXPECT_FALSE(s->isVisible());

    cam->transform().SetPosition({18, 0, 0});
    Frame(3);
    EXPECT_EQ(probe->seen, 1);  // once on entering, not every frame in view
    EXPECT_TRUE(s->isVisible());

    cam->transform().SetPosition({0, 0, 0});
    Frame();
    cam->transform().SetPosition({18, 0, 0});
    Frame();
    EXPECT_EQ(probe->seen, 2);

    s->gameObject().SetActive(false);  // switched off and on in view counts as entering
    // This frame is needed: it is where the renderer is found to be out of view. Switching off and
    // on with no frame between would not count as entering again.
    Frame();
    s->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(probe->seen, 3);
}

TEST_F(Drawing, LinesWithFewerThanTwoPointsDrawNothing) {
    GameObject* go = CreateGameObject("aim");
    auto* line = go->AddComponent<LineRenderer>();
    Frame();
    EXPECT_TRUE(Drawn().empty());
    const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line->SetPositions(pts);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"aim"}));
    line->SetPositionCount(0);
    Frame();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Drawing, DebugItemsLastTheirRealTimeAndOnlyWhileOn) {
    DebugDraw::Line({0, 0}, {1, 1});
    EXPECT_EQ(DebugDraw::count(), 0);  // off: nothing kept

    DebugDraw::enabled = true;
    DebugDraw::Line({0, 0}, {1, 1});           // this frame
    DebugDraw::Circle({0, 0}, 1, {1, 0, 0, 1}, 0.1f);
    int perFrame = 0;
    // The box is added afresh by each frame's callback, so its four sides stay in every count
    // below while the line and then the circle run out.
    auto token = DebugDraw::onDraw.Add([&] { ++perFrame; DebugDraw::Box({0, 0}, {1, 2}, 30); });
    Time::timeScale = 0;  // paused: real time still counts
    Frame();
    const int drawn = static_cast<int>(render.drawList().commands().size());
    // One line, 24 segments of the circle and four sides of the box.
    EXPECT_EQ(drawn, 1 + 24 + 4);
    Frame(4);
    EXPECT_EQ(static_cast<int>(render.drawList().commands().size()), 24 + 4);
    Frame(2);
    EXPECT_EQ(static_cast<int>(render.drawList().commands().size()), 4);
    // 1 + 4 + 2 frames: the callback runs once a frame, paused or not.
    EXPECT_EQ(perFrame, 7);
    // The callback holds a reference to the local perFrame, and DebugDraw is shared by the whole
    // program, so it must be removed before the test returns.
    DebugDraw::onDraw.Remove(token);
    DebugDraw::enabled = false;
    Time::timeScale = 1;
    Frame();
    EXPECT_EQ(DebugDraw::count(), 0);
}

TEST_F(Drawing, ScreenshotFailsHonestlyWithoutAWindow) {
    LogCapture log;
    const auto path = std::filesystem::temp_directory_path() / "korvane-render-null-shot.png";
    // A file left by an earlier run would make the exists check below fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(render.SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(Drawing, OnlyLiveRenderersDrawInCreationOrderThroughSleepAndCompaction) {
    GameObject* pool = CreateGameObject("pool");
    Sprite("a", 0);
    SpriteRenderer* b = Sprite("b", 0);
    b->transform().SetParent(&pool->transform());
    SpriteRenderer* c = Sprite("c", 0);
    SpriteRenderer* d = Sprite("d", 0);
    Sprite("e", 0);
    pool->SetActive(false);  // asleep through its parent
    c->SetEnabled(false);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "d", "e"}));

    Destroy(&d->gameObject());  // a hole in the list, closed up at the next draw
    // Closes the gap before f is added, so the next check shows that b and c return to their old
    // places between a and e, not to the end.
    Frame();
    Sprite("f", 0);
    pool->SetActive(true);
    c->SetEnabled(true);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b", "c", "e", "f"}));
    EXPECT_TRUE(b->isVisible());

    // Put to sleep while in view: not visible from the next drawn frame on. Off and on again between
    // two frames was never off at a drawn frame: it is still in view, not entering it again.
    auto* probe = c->gameObject().AddComponent<VisibilityProbe>();
    pool->SetActive(false);
    Frame();
    EXPECT_FALSE(b->isVisible());
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(probe->seen, 0);
    EXPECT_TRUE(c->isVisible());
}

TEST_F(Drawing, SpriteBoundsFollowEveryChangeOfItsShapesAndQuad) {
    SpriteRenderer* s = Sprite("s", 0);
    SpriteRenderer* other = Sprite("other", 0);
    other->shapes = {Square(2)};
    auto bounds = [&] {
        Rect r;
        EXPECT_TRUE(s->GetWorldBounds(r));
        return r;
    };
    EXPECT_EQ(bounds(), (Rect{-0.5f, -0.5f, 1, 1}));
    const uint32_t unchanged = s->shapes.version();
    Frame(2);
    for (const VectorShape& shape : s->shapes) EXPECT_FALSE(shape.points.empty());
    EXPECT_EQ(s->shapes.version(), unchanged) << "drawing and walking the shapes are no change: bounds are kept";
    s->shapes[0].points[2] = {3, 1};  // edited in place
    EXPECT_EQ(bounds(), (Rect{-0.5f, -0.5f, 3.5f, 1.5f}));
    s->shapes = other->shapes;  // another list's copy, whatever its own count of changes
    EXPECT_EQ(bounds(), (Rect{-2, -2, 4, 4}));
    s->shapes.clear();
    Rect none;
    EXPECT_FALSE(s->GetWorldBounds(none));
    s->texture = Texture::FromPixels(1, 1, {0, 0, 0, 255});
    s->size = {4, 2};
    // With the shapes gone the size gives the quad, centred by the default pivot: 4 by 2 starts at
    // -2, -1.
    EXPECT_EQ(bounds(), (Rect{-2, -1, 4, 2}));
    s->pivot = {0, 0};
    EXPECT_EQ(bounds(), (Rect{0, 0, 4, 2}));
    s->size = {1, 1};
    EXPECT_EQ(bounds(), (Rect{0, 0, 1, 1}));
    s->transform().SetPosition({10, 0, 0});
    s->flipX = true;
    // The pivot is on the left edge, so the flip mirrors 0..1 to -1..0; moved by 10 that is 9..10.
    EXPECT_EQ(bounds(), (Rect{9, 0, 1, 1}));
}
