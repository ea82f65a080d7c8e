// A steady interface frame - layout, drawing, pointer routing, a scroll glide, an animation - allocates
// nothing. Counted by tests/support/AllocationCounter.h. The canvas draws into
// a draw list of the test's own: the render system's frame is measured by its own module.
#include "tests/support/AllocationCounter.h"

#include "ui_fixture.h"


using namespace ui_test;

TEST_F(UITest, ASteadyInterfaceFrameAllocatesNothing) {
    RectTransform* view = MakeAt("list", {540, 960}, {800, 1200});
    Add<Image>(view)->shape.kind = ShapeKind::RoundedRect;
    Add<RectMask2D>(view);
    auto* scroll = Add<ScrollRect>(view);
    RectTransform* content = Make("content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll->content = content;
    auto* list = Add<VerticalLayoutGroup>(content);
    list->spacing = 10;
    list->childControlWidth = list->childControlHeight = true;
    list->childForceExpandHeight = false;
    Add<ContentSizeFitter>(content)->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Make("row", &content->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Add<Image>(row);
        Add<Button>(row);
        Add<LayoutElement>(row)->preferredHeight = 140;
        RectTransform* label = Make("label", &row->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
        auto* text = Add<Text>(label);
        text->text = "<#FFD700>Mission " + std::to_string(i) + "</color>\n<size=28>Kill 10 enemies</size>";
        text->bestFit = true;
        RectTransform* bar = Make("bar", &row->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 12});
        auto* fill = Add<Image>(bar);
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(i / 20.f);
    }
    RectTransform* badge = MakeAt("badge", {900, 1700}, {120, 120});
    Add<Image>(badge)->shape.kind = ShapeKind::Circle;
    auto* anim = Add<UIAnimator>(badge);
    anim->AddState("Pulse", {.duration = 0.5f, .loop = true, .scale = Curve{{{0, 1}, {0.5f, 1.1f}, {1, 1}}}});
    anim->defaultState = "Pulse";
    badge->gameObject().SetActive(false);
    badge->gameObject().SetActive(true);

    // Warm up: first layout, text measured, storage grown; one whole drag so every path has run.
    Frame(5);
    Drag({540, 700}, {540, 900}, 6);
    Frame(5);

    engine.RemoveSystem(&render);
    DrawList drawn;
    auto draw = [&] {
        drawn.Clear();
        drawn.Begin(canvas, kUILayer);
        canvas->Draw(drawn);
        drawn.Sort();
    };
    draw();
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    Down({540, 700});
    draw();
    for (int i = 1; i <= 6; ++i) {
        MoveTo({540, 700.f + 30 * i});
        draw();
    }
    Up({540, 880});
    for (int i = 0; i < 30; ++i) {  // gliding, pulsing
        Frame();
        draw();
    }
    allocation_counter::counting = false;
    EXPECT_GT(drawn.commands().size(), 40u);
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    EXPECT_GT(content->anchoredPosition().y, 0);
}
