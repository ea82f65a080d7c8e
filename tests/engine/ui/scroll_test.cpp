// Scroll views: the finger moves the content, the content glides on and slows, ends spring back.
#include "ui_fixture.h"

using namespace ui_test;

struct ScrollTest : UITest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        UITest::SetUp();
        RectTransform* view = MakeAt("view", {540, 960}, {600, 600});
        Add<Image>(view);
        Add<RectMask2D>(view);
        scroll = Add<ScrollRect>(view);
        scroll->horizontal = false;
        content = Make("content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2400});
        scroll->content = content;
        Frame();
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollTest, DraggingMovesTheContentWithTheFinger) {
    // 10 pixels to pass the threshold, then 10 frames of 10 pixels = 200 canvas units at scale 0.5.
    Down({540, 800});
    MoveTo({540, 820});
    EXPECT_TRUE(scroll->dragging());
    for (int i = 1; i <= 10; ++i) MoveTo({540, 820.f + 20 * i});
    EXPECT_NEAR(y(), 200, 0.01f);
    EXPECT_GT(scroll->velocity().y, 0) << "velocity follows the finger while dragging";
    MoveTo({540, 820});  // back to where the drag began
    EXPECT_NEAR(y(), 0, 0.01f);
    Up({540, 820});
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndDies) {
    Down({540, 700});
    for (int i = 1; i <= 12; ++i) MoveTo({540, 700.f + 40 * i});
    Up({540, 1180});
    const float released = y();
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 1000) << "about 40 canvas units a frame at 60 frames a second";
    Frame(30);
    EXPECT_GT(y(), released + 100) << "it glides on";
    EXPECT_LT(scroll->velocity().y, v0 * 0.5f) << "and slows: 0.135 of itself per second";
    EXPECT_NEAR(scroll->velocity().y, v0 * std::pow(0.135f, 31 / 60.f), v0 * 0.02f);
    Frame(600);
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = y();
    Frame(10);
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollTest, ElasticEndsSpringBack) {
    // Pulled down past the top: it stretches less than the finger moved, then springs back to 0.
    Down({540, 1100});
    MoveTo({540, 1080});
    for (int i = 1; i <= 10; ++i) MoveTo({540, 1080.f - 20 * i});
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -400) << "rubber band: less than the 400 units the finger moved";
    Up({540, 880});
    Frame(120);
    EXPECT_NEAR(y(), 0, 0.5f);

    // Thrown far past the bottom end: it stops at the end, 2400 - 600 = 1800.
    scroll->SetVelocity({0, 20000});
    Frame(300);
    EXPECT_NEAR(y(), 1800, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f) << "the bottom edge shows";
}

TEST_F(ScrollTest, VelocityAndNormalizedPositionCanBeSet) {
    std::vector<Vector2> seen;
    scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p); });
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 900, 0.01f);
    scroll->SetVelocity({0, 600});
    Frame();
    EXPECT_GT(y(), 900);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back().y, 0.5f);
    scroll->StopMovement();
    const float at = y();
    Frame(5);
    EXPECT_EQ(y(), at);
}

TEST_F(ScrollTest, ANewlyFilledListCanBePositionedAtOnce) {
    // Items added by code and a position set in the same frame, before the canvas has laid anything out.
    content->SetSizeDelta({0, 0});
    auto* list = Add<VerticalLayoutGroup>(content);
    list->childForceExpandHeight = false;
    Add<ContentSizeFitter>(content)->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) Make("item", &content->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 150});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1500 - 600, 0.01f);
}

TEST_F(ScrollTest, ClampedContentNeverLeavesItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({540, 1100}, {540, 700}, 8);
    EXPECT_NEAR(y(), 0, 1e-3f);
    scroll->SetVelocity({0, -5000});
    Frame(60);
    EXPECT_NEAR(y(), 0, 1e-3f);
}
