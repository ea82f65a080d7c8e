// The state animator: triggers lead to states, clips tween the object, ends switch off or move on.
#include "ui_fixture.h"

using namespace ui_test;

struct AnimatorTest : UITest {
    RectTransform* icon = nullptr;
    Image* image = nullptr;
    UIAnimator* anim = nullptr;

    void SetUp() override {
        UITest::SetUp();
        icon = MakeAt("BulletOn", {540, 960}, {40, 80});
        image = Add<Image>(icon);
        anim = Add<UIAnimator>(icon);
        anim->AddState("Idle", {});
        anim->AddState("BulletOff", {.duration = 0.2f, .alpha = Curve::Between(1, 0), .deactivateAtEnd = true});
        anim->AddState("Pulse", {.duration = 0.3f, .scale = Curve{{{0, 1}, {0.5f, 1.2f}, {1, 1}}}, .next = "Idle"});
        anim->AddTrigger("OnCollect", "Pulse");
        anim->defaultState = "Idle";
        Frame();
    }
};

TEST_F(AnimatorTest, ATriggerReachesItsStateAndTheClipRuns) {
    anim->SetTrigger("OnCollect");
    EXPECT_EQ(anim->currentState(), "Pulse");
    Frame(9);  // 0.15 s: the middle of the clip
    EXPECT_NEAR(icon->transform().localScale().x, 1.2f, 0.01f);
    Frame(10);
    EXPECT_EQ(anim->currentState(), "Idle") << "moved on after the end";
    EXPECT_NEAR(icon->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    anim->Play("Pulse");
    Frame(3);
    anim->SetTrigger("NoSuchTrigger");
    anim->Play("NoSuchState");
    EXPECT_EQ(anim->currentState(), "Pulse");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, AnIconGoesOutAndComesBackLit) {
    anim->SetTrigger("BulletOff");  // a trigger of the state's own name plays it
    Frame(6);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    Frame(7);
    EXPECT_FALSE(icon->gameObject().activeSelf()) << "switched off at the end";
    EXPECT_EQ(image->color.a, 1) << "its values go back to the base when switched off";

    anim->SetTrigger("BulletOff");  // ignored while off
    icon->gameObject().SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    Frame(20);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(AnimatorTest, UnscaledClipsRunWhileTheGameIsPaused) {
    Time::timeScale = 0;
    anim->Play("Pulse");
    Frame(30);
    EXPECT_EQ(anim->currentState(), "Pulse") << "game time stands still";
    anim->useUnscaledTime = true;
    Frame(30);
    EXPECT_EQ(anim->currentState(), "Idle");
    Time::timeScale = 1;
}

TEST_F(AnimatorTest, ColourAndAlphaWorkOnAGroupWhenThereIsOne) {
    auto* group = Add<CanvasGroup>(icon);
    anim->CaptureBase();
    anim->AddState("Fade", {.duration = 0.1f, .alpha = Curve::Between(1, 0.2f)});
    anim->AddState("Flash", {.duration = 0.1f, .color = Gradient::Between(Color::White(), Color::Hex(0xFF0000))});
    anim->Play("Fade");
    Frame(10);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_EQ(image->color.a, 1) << "the group takes the alpha";
    anim->Play("Flash");
    Frame(10);
    EXPECT_EQ(image->color, Color::Hex(0xFF0000));
    anim->SetEnabled(false);
    EXPECT_EQ(image->color, Color::White());
    EXPECT_EQ(group->alpha, 1);
}

// Events of a clip are raised as the clip passes them: once a turn of a loop (also in real time while
// the game is paused), at the very start and at the end of a clip, and not again after a handler has
// moved the animator on.
TEST_F(AnimatorTest, ClipEventsAreRaisedOnceEachTimeTheClipPassesThem) {
    std::vector<std::string> heard;
    anim->onAnimationEvent.Add([&](const std::string& name) { heard.push_back(name); });
    anim->useUnscaledTime = true;
    anim->AddState("Tap", {.duration = 0.5f, .loop = true, .scale = Curve{{{0, 1}, {0.4f, 0.8f}, {1, 1}}},
                           .events = {{0, "Start"}, {0.4f, "Down"}}});
    anim->AddState("Once", {.duration = 0.2f, .next = "Idle", .events = {{1, "End"}}});
    Time::timeScale = 0;
    anim->Play("Tap");
    Frame(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start"}));
    Frame(10);  // 0.18 s
    EXPECT_EQ(heard.size(), 1u);
    Frame(2);  // past 0.4 of the turn
    EXPECT_EQ(heard.back(), "Down");
    Frame(60);  // one second: two more turns
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Down"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Start"), 3);
    Time::timeScale = 1;

    heard.clear();
    anim->Play("Once");
    Frame(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"End"}));
    EXPECT_EQ(anim->currentState(), "Idle");

    // A handler that switches to another state: the rest of the old clip's events stay unheard.
    heard.clear();
    anim->AddState("Two", {.duration = 0.2f, .events = {{0.5f, "First"}, {0.5f, "Second"}}});
    anim->onAnimationEvent.Add([&](const std::string& name) {
        if (name == "First") anim->Play("Idle");
    });
    anim->Play("Two");
    Frame(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"First"}));
}
