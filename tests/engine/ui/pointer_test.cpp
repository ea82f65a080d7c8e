// Pointer routing: the topmost target takes the pointer, overlays block, clicks need press and release
// on the same control, drags taken by a scroll view are no clicks.
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Hook's listener keeps this object's address, so a Clicks must stay where it is and outlive the
// last click on its button.
struct Clicks {
    int count = 0;
    void Hook(Button& b) {
        b.onClick.Add([this] { ++count; });
    }
};

}  // namespace

struct PointerTest : UITest {
    // Without a parent the button goes on the fixture's own canvas. The Clicks object is hooked up
    // before the button is returned, so every click from then on is counted.
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size, Clicks& clicks, Transform* parent = nullptr) {
        RectTransform* rt = MakeAt(name, centre, size, parent);
        Add<Image>(rt);
        auto* b = Add<Button>(rt);
        clicks.Hook(*b);
        return b;
    }
};

TEST_F(PointerTest, TheLaterSiblingIsOnTopAndTakesTheClick) {
    Clicks below, above;
    // "below" spans x 340 to 740 and "above" 440 to 840, so x = 700 hits both and x = 360 just the
    // first.
    MakeButton("below", {540, 960}, {400, 200}, below);
    MakeButton("above", {640, 960}, {400, 200}, above);
    Tap({700, 960});  // where both lie
    EXPECT_EQ(below.count, 0);
    EXPECT_EQ(above.count, 1);
    Tap({360, 960});  // only the one below
    EXPECT_EQ(below.count, 1);
}

TEST_F(PointerTest, AHigherSortingOrderWinsOverCreationOrder) {
    Clicks front, back;
    Canvas* popup = CreateGameObject("Popup")->AddComponent<Canvas>();
    // "back" is created later and would win on creation order alone. An order of 10 lifts the
    // popup over the fixture's canvas, and the later -1 drops it beneath.
    popup->sortingOrder = 10;
    MakeButton("front", {540, 960}, {300, 300}, front, &popup->transform());
    MakeButton("back", {540, 960}, {300, 300}, back);  // on the first canvas, created later
    Tap({540, 960});
    EXPECT_EQ(front.count, 1);
    EXPECT_EQ(back.count, 0);
    popup->sortingOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(back.count, 1);
}

TEST_F(PointerTest, OverlaysBlockUnlessTheirGroupLetsThePointerThrough) {
    struct Case {
        const char* name;
        bool raycastTarget, groupBlocks, overlayActive;
        int clicksBeneath;
    };
    // Each row after the first changes one flag, so a failure names the condition that broke.
    const Case cases[] = {
        {"a clear full-screen image blocks", true, true, true, 0},
        {"a group that does not block lets through", true, false, true, 1},
        {"an image that is no raycast target lets through", false, true, true, 1},
        {"a hidden overlay blocks nothing", true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clicks clicks;
        Button* b = MakeButton("button", {540, 960}, {300, 120}, clicks);
        RectTransform* overlay = Make("overlay", root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* image = Add<Image>(overlay);
        // The image is fully transparent, so whether it blocks cannot depend on its being visible.
        image->color = Color::Clear();
        image->raycastTarget = c.raycastTarget;
        Add<CanvasGroup>(overlay)->blocksRaycasts = c.groupBlocks;
        overlay->gameObject().SetActive(c.overlayActive);
        Tap({540, 960});
        EXPECT_EQ(clicks.count, c.clicksBeneath);
        EXPECT_TRUE(EventSystem::IsPointerOverUI());
        // The button's listener points at this turn's Clicks, and the overlay would cover the next
        // turn's button, so both go before the loop continues.
        Destroy(&b->gameObject());
        Destroy(&overlay->gameObject());
        Frame();
    }
}

TEST_F(PointerTest, AClickNeedsTheReleaseOverTheSameButton) {
    Clicks a, b;
    MakeButton("a", {300, 960}, {200, 200}, a);
    MakeButton("b", {800, 960}, {200, 200}, b);
    Down({300, 960});
    MoveTo({800, 960});
    Up({800, 960});
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 0) << "b was not pressed";

    Down({300, 960});
    // Button "a" spans x 200 to 400 and y 860 to 1060, so (320, 980) is still inside it.
    MoveTo({320, 980});  // moved, but still on it
    Up({320, 980});
    EXPECT_EQ(a.count, 1);

    Down({300, 960});
    // Leaving the button does not cancel the press; what counts is where the pointer is on
    // release.
    MoveTo({300, 1500});  // off it, then back
    MoveTo({300, 960});
    Up({300, 960});
    EXPECT_EQ(a.count, 2);
}

TEST_F(PointerTest, NonInteractableButtonsIgnoreClicks) {
    Clicks clicks;
    Button* b = MakeButton("b", {540, 960}, {300, 120}, clicks);
    b->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks.count, 0);
    // A click made from code obeys the interactable flag as well, not just one from the pointer.
    b->Click();
    EXPECT_EQ(clicks.count, 0);

    b->interactable = true;
    // The group sits on the canvas object, an ancestor of the button. The button's own flag is
    // true by now, so its Disabled state comes from the group.
    auto* group = Add<CanvasGroup>(canvas->gameObject().GetComponent<RectTransform>());
    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks.count, 0) << "a group above forbids it";
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);

    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(PointerTest, PressFeedbackTintsAndScalesWhileHeld) {
    Clicks clicks;
    Button* b = MakeButton("b", {540, 960}, {300, 120}, clicks);
    b->pressedScale = 0.9f;
    // Without a fade the tint reaches its final colour within the one Frame that follows each
    // press and release.
    b->colors.fadeDuration = 0;
    Frame();
    auto* image = b->GetComponent<Image>();
    Down({540, 960});
    Frame();
    EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->stateTint, b->colors.pressedColor);
    EXPECT_NEAR(b->transform().localScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(image->color, Color::White()) << "the game's colour is left alone";
    Up({540, 960});
    Frame();
    EXPECT_EQ(image->stateTint, b->colors.normalColor);
    EXPECT_NEAR(b->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(PointerTest, TheClickSoundHookPlaysForButtonsThatAskForIt) {
    int sounds = 0;
    // The hook is static and the lambda refers to a local counter, so it has to be cleared at the
    // end of the test or a later test's click would write to a dead variable.
    Button::clickSound = [&] { ++sounds; };
    Clicks quiet, loud;
    MakeButton("quiet", {300, 960}, {200, 200}, quiet);
    MakeButton("loud", {800, 960}, {200, 200}, loud)->playClickSound = true;
    Tap({300, 960});
    Tap({800, 960});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(quiet.count + loud.count, 2);
    Button::clickSound = nullptr;
}

TEST_F(PointerTest, ATouchSurfaceUnderTheButtonsGetsTheRestOfTheScreen) {
    // Created before the Pause button, so it lies beneath it and gets the touches that the button
    // does not cover.
    RectTransform* surface = Make("TouchSurface", root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Add<Image>(surface)->color = Color::Clear();
    auto* trigger = Add<EventTrigger>(surface);
    int downs = 0, ups = 0;
    trigger->onPointerDown.Add([&](PointerEventData&) { ++downs; });
    trigger->onPointerUp.Add([&](PointerEventData&) { ++ups; });
    Clicks pause;
    MakeButton("Pause", {980, 1820}, {120, 120}, pause);

    Down({540, 600});
    EXPECT_EQ(downs, 1);
    MoveTo({700, 900});  // a moving finger keeps firing
    Up({700, 900});
    EXPECT_EQ(ups, 1);
    Tap({980, 1820});
    EXPECT_EQ(pause.count, 1);
    EXPECT_EQ(downs, 1) << "the button takes its touch first";
}

TEST_F(PointerTest, ADragThatAScrollViewTakesIsNoClick) {
    RectTransform* view = MakeAt("view", {540, 960}, {600, 600});
    Add<Image>(view);
    Add<RectMask2D>(view);
    auto* scroll = Add<ScrollRect>(view);
    scroll->horizontal = false;
    RectTransform* content = Make("content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1800});
    scroll->content = content;
    Clicks item;
    Button* b = MakeButton("item", {300, 1500}, {560, 200}, item, &content->transform());
    // Anchored to the content's top-left corner, the item's centre lands on screen at canvas x 240
    // + 300 = 540 and y 1260 - 100 = 1160, since the view spans x 240 to 840 and y 660 to 1260.
    b->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    b->GetComponent<RectTransform>()->SetAnchoredPosition({300, -100});

    Tap({540, 1160});  // on the item, at the top of the view
    EXPECT_EQ(item.count, 1);

    Drag({540, 1160}, {540, 1260}, 5);  // 50 pixels: past the threshold
    EXPECT_EQ(item.count, 1);
    EXPECT_GT(content->anchoredPosition().y, 0) << "the list moved instead";

    // Out of the view the item is cut away: a press there does not reach it.
    content->SetAnchoredPosition({0, 400});
    // Ends any glide left from the drag, which could otherwise shift the content during the next
    // Frame. With the content 400 higher the item spans y 1460 to 1660, wholly above the view's
    // top edge at 1260.
    scroll->StopMovement();
    Frame();
    Tap({540, 1160 + 400 - 10});
    EXPECT_EQ(item.count, 1);
}

TEST_F(PointerTest, AToggleFlipsAndShowsItsMark) {
    RectTransform* rt = MakeAt("sound", {540, 960}, {200, 100});
    Add<Image>(rt);
    auto* toggle = Add<Toggle>(rt);
    RectTransform* mark = MakeAt("on", {0, 0}, {80, 80}, &rt->transform());
    auto* markImage = Add<Image>(mark);
    toggle->graphic = markImage;
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    Frame();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(markImage->enabled());
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(markImage->enabled());
    toggle->SetIsOnWithoutNotify(true);
    Tap({540, 960});
    // Two taps give two false values: the silent call set the toggle back to on without being
    // heard. Had it notified, a true would stand between them; had it not changed the value, the
    // second entry would be true.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(PointerTest, ANestedCanvasDrawsItsOwnSubtreeOverItsParent) {
    Clicks inner, outer;
    RectTransform* holder = MakeAt("holder", {540, 960}, {400, 400});
    auto* nested = Add<Canvas>(holder);
    // "outer" is a later sibling and would otherwise lie on top of the holder's subtree.
    nested->sortingOrder = 5;
    // The position counts from the holder's bottom-left corner at (340, 760), so "inner" is
    // centred at (540, 960), exactly where "outer" lies.
    MakeButton("inner", {200, 200}, {300, 300}, inner, &holder->transform());
    MakeButton("outer", {540, 960}, {300, 300}, outer);  // a later sibling of the holder
    Frame();
    int drawnByNested = 0, total = 0;
    for (const auto& c : render.drawList().commands()) {
        ++total;
        // The comparison adds 1 for a command that came from the nested canvas and 0 for the rest.
        // A subtree drawn by both canvases would push the total past 2.
        drawnByNested += c.source == nested;
    }
    EXPECT_EQ(total, 2) << "each image once";
    EXPECT_EQ(drawnByNested, 1);
    Tap({540, 960});
    EXPECT_EQ(inner.count, 1) << "its sorting order puts it on top";
    EXPECT_EQ(outer.count, 0);
}
