// The snap scroller on a real scroll view dragged by the pointer: where a list comes to rest, item by
// item with the buttons, and placed at once.
#include "engine/core/Time.h"
#include "game/ui/MyLayoutGroups.h"
#include "game/ui/MyScrollSnapRect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace ui_test;

namespace {

struct SnapTest : UITest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    MyScrollSnapRect* snap = nullptr;
    Button* next = nullptr;
    Button* pre = nullptr;

    // A row of `count` items 100 units wide in a 300-unit view at the canvas's middle.
    void Build(int count) {
        RectTransform* view = MakeAt("view", {540, 960}, {300, 150});
        Add<Image>(view);
        Add<RectMask2D>(view);
        content = Make("content", &view->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 150});
        auto* row = Add<MyHorizontalLayoutGroup>(content);
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        Add<MyContentSizeFitter>(content)->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < count; ++i) Make("item" + std::to_string(i), &content->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {100, 150});
        row->DoLayout();
        scroll = Add<ScrollRect>(view);
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        next = Add<Button>(MakeAt("next", {900, 400}, {100, 100}));
        Add<Image>(next->GetComponent<RectTransform>());
        pre = Add<Button>(MakeAt("pre", {180, 400}, {100, 100}));
        Add<Image>(pre->GetComponent<RectTransform>());
        snap = Add<MyScrollSnapRect>(view);
        snap->nextBt = next;
        snap->preBt = pre;
        snap->decelerationRate = 10;
    }
    float x() const { return content->anchoredPosition().x; }
    void Settle() { Frame(120); }
};

TEST_F(SnapTest, TenItemsRestNoFurtherThanTheSeventh) {
    Build(10);
    Frame();
    EXPECT_TRUE(snap->wasInit);
    for (int i = 0; i < 12; ++i) Tap({900, 400});
    Settle();
    EXPECT_EQ(snap->currentChild, 7);
    EXPECT_FLOAT_EQ(x(), -700);
    EXPECT_FALSE(snap->isLerp);

    Tap({180, 400});
    Settle();
    EXPECT_EQ(snap->currentChild, 6);

    // A finger that drags the list out to its last item: it glides back to item 7.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({640, 960}, {100, 960}, 10);
    Drag({640, 960}, {100, 960}, 10);
    EXPECT_EQ(snap->currentChild, 7);
    Settle();
    EXPECT_FLOAT_EQ(x(), -700);

    // Flung past the end of an unbounded view it still comes back to item 7, not to the start.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag({640, 960}, {100, 960}, 10);
    EXPECT_LT(x(), -1000);
    EXPECT_EQ(snap->currentChild, 7);
    Settle();
    EXPECT_EQ(snap->currentChild, 7);
    EXPECT_FLOAT_EQ(x(), -700);
}

TEST_F(SnapTest, ThreeItemsAlwaysRestAtTheStart) {
    Build(3);
    Frame();
    Tap({900, 400});
    Settle();
    EXPECT_FLOAT_EQ(x(), 0);
    Drag({640, 960}, {300, 960}, 8);
    Settle();
    EXPECT_EQ(snap->currentChild, 0);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(SnapTest, AReleaseHalfwayGoesToTheItemWhoseMiddleWasPassed) {
    Build(10);
    Frame();
    // Item 2's slot runs from 200 to 300: its middle is 250.
    for (auto [offset, expected] : {std::pair{249.f, 2}, std::pair{251.f, 3}, std::pair{150.f, 1}, std::pair{151.f, 2}}) {
        SCOPED_TRACE(offset);
        snap->OnBeginDrag();
        content->SetAnchoredPosition({-offset, 0});
        snap->OnEndDrag();
        EXPECT_EQ(snap->currentChild, expected);
        Settle();
        EXPECT_FLOAT_EQ(x(), -100.f * expected);
    }
}

TEST_F(SnapTest, DirectPlacementBeforeTheFirstFrameSetsUpAndDoesNotGlide) {
    Build(10);
    snap->SetPoisition(4);  // before its set-up has run
    EXPECT_TRUE(snap->wasInit);
    EXPECT_EQ(snap->currentChild, 4);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_FALSE(snap->isLerp);
    Frame(5);
    EXPECT_FLOAT_EQ(x(), -400);
    snap->SetPoisition(9);
    EXPECT_EQ(snap->currentChild, 7);
}

TEST_F(SnapTest, TheGlideStandsStillWhileTheGameIsPaused) {
    Build(10);
    Frame();
    Time::timeScale = 0;
    Tap({900, 400});
    Frame(60);
    EXPECT_FLOAT_EQ(x(), 0);
    Time::timeScale = 1;
    Settle();
    EXPECT_FLOAT_EQ(x(), -100);
}

}  // namespace
