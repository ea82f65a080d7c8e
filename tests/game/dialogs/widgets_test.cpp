// The slide switch and the countdown, on their own objects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CountdownTimer.h"
#include "game/ui/UISettingOption.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Drives a slide switch and a countdown on hand-built UI objects and checks their positions,
// widths, texts and reported values. MakeSwitch starts the engine, wires the switch and hooks its
// change event to told, so a test sees both what was reported and how often. The switch tests call
// SetToggle first for a known state, then send drag or tap calls and run frames so the slide can
// finish. The countdown test wires its own object instead.
class WidgetsTest : public testing_support::HeadlessFixture {
protected:
    engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 size) {
        auto* rt = engine::CreateUIObject(name, parent)->GetComponent<engine::RectTransform>();
        // With both anchors at one point, sizeDelta is the size itself. With the pivot on the left
        // edge, the knob's anchoredPosition.x runs from 0 (off) to 120 (on).
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta(size);
        return rt;
    }
    // A groove 200 wide with a knob 80 wide: 120 of travel.
    UISettingOption* MakeSwitch() {
        StartEngine();
        engine::RectTransform* groove = Rect("Groove", nullptr, {200, 80});
        auto* option = groove->gameObject().AddComponent<UISettingOption>();
        option->handZoneRect = groove;
        option->onRect = Rect("Fill", &groove->transform(), {200, 80});
        option->handRect = Rect("Knob", &groove->transform(), {80, 80});
        option->OnStart();
        option->onValueChange.Add([this](bool v) { told.push_back(v); });
        return option;
    }
    std::vector<bool> told;
};

TEST_F(WidgetsTest, ASlideSwitchReleasedPastHalfItsTravelEndsOn) {
    UISettingOption* s = MakeSwitch();
    ASSERT_FLOAT_EQ(s->maxHandRectPosX, 120);
    // SetToggle reports nothing to the listener: told later holds just the one true from the
    // release.
    s->SetToggle(false);
    EXPECT_FLOAT_EQ(s->onRect->sizeDelta().x, 0);
    s->OnHandBeginDrag({10, 0});
    s->OnHandDrag({150, 0});  // 140 x 0.5 = 70 of the 120
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 70);
    EXPECT_FLOAT_EQ(s->onRect->sizeDelta().x, 200.f * 70 / 120);
    // At 70 the knob is past the midpoint of 60, so value turns true at once, while the slide from
    // 70 to 120 still needs frames.
    s->OnHandEndDrag();
    EXPECT_TRUE(s->value);
    EXPECT_EQ(told, std::vector<bool>{true});
    Frames(20);
    EXPECT_FALSE(s->switchingEffect);
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 120);
    EXPECT_FLOAT_EQ(s->onRect->sizeDelta().x, 200);
}

TEST_F(WidgetsTest, ASlideSwitchReleasedAtAQuarterSlidesBackOffInAQuarterSecond) {
    UISettingOption* s = MakeSwitch();
    s->SetToggle(false);
    s->OnHandBeginDrag({0, 0});
    s->OnHandDrag({60, 0});  // 30 of 120: a quarter
    s->OnHandEndDrag();
    EXPECT_FALSE(s->value);
    // Narrower than it is tall, the fill is collapsed.
    EXPECT_EQ(s->onRect->sizeDelta().x, 0);
    Frames(13);  // 0.217 s
    EXPECT_TRUE(s->switchingEffect);
    EXPECT_GT(s->handRect->anchoredPosition().x, 0);
    Frames(3);  // past 0.25 s
    EXPECT_FALSE(s->switchingEffect);
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 0);
    // The release reports its result even though the value was already false.
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(WidgetsTest, AHeldDragKeepsMovingTheKnobWithinItsTravel) {
    UISettingOption* s = MakeSwitch();
    s->SetToggle(false);
    s->OnHandBeginDrag({0, 0});
    // Each event adds to where the knob already is, so it goes 50, 100 and then stops at 120.
    for (int i = 0; i < 5; ++i) s->OnHandDrag({100, 0});  // +50 each event from the drag's start
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 120);
    s->OnHandDrag({-1000, 0});  // a step is limited to the travel
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 0);
}

TEST_F(WidgetsTest, ATapFlipsAndAnimates) {
    UISettingOption* s = MakeSwitch();
    s->SetToggle(true);
    s->OnToggleClk();
    EXPECT_FALSE(s->value);
    EXPECT_TRUE(s->switchingEffect);
    Frames(20);
    EXPECT_FLOAT_EQ(s->handRect->anchoredPosition().x, 0);
    EXPECT_EQ(s->onRect->sizeDelta().x, 0);
}

TEST_F(WidgetsTest, AFiveSecondCountdownShowsWholeSecondsWhileItsFillEmpties) {
    StartEngine();
    engine::GameObject* go = engine::CreateUIObject("Countdown", nullptr);
    // Kept off while it is wired, so that switching on finds the time, text and image in place.
    // The first text is read straight after that, with no frame in between.
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    engine::GameObject* fillObject = engine::CreateUIObject("Fill", &go->transform());
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    auto* timer = go->AddComponent<CountdownTimer>();
    timer->countdownTime = 5;
    timer->countdownText = text;
    timer->fillImg = fill;
    go->SetActive(true);
    std::vector<std::string> shown{text->text};
    float lastFill = fill->fillAmount();
    EXPECT_EQ(lastFill, 1.f);
    // Six seconds of frames, one more than the countdown, so a count running below zero would show
    // up as an extra text.
    for (int i = 0; i < 6 * 60; ++i) {
        Frame();
        if (text->text != shown.back()) shown.push_back(text->text);
        EXPECT_LE(fill->fillAmount(), lastFill);
        lastFill = fill->fillAmount();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(fill->fillAmount(), 0.f);

    go->SetActive(false);  // shown again, it starts over
    go->SetActive(true);
    EXPECT_EQ(text->text, "5");
}

}  // namespace
