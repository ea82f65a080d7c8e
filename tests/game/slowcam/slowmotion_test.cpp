// Slow motion: ramps in real time, the physics step scaled with the time scale, and pause holding the
// clock at 0 whatever slow motion does meanwhile.
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/levelflow/SlowMotion.h"
#include "tests/support/HeadlessFixture.h"

using engine::Time;

namespace {
// Counts the physics steps the frame takes, as the physics world would see them.
struct StepCounter : engine::EngineSystem {
    int steps = 0;
    float lastStep = 0;
    void FixedStep(float dt) override {
        ++steps;
        lastStep = dt;
    }
};

SlowMotionTime Window(float start, float in, float target, float out) {
    SlowMotionTime w;
    w.startSlowMotionValue = start;
    w.increaseSlowMotionEffectSpeed = in;
    w.targetSlowMotionEffect = target;
    w.decreaseSlowMotionEffectSpeed = out;
    return w;
}
}  // namespace

class SlowMotionTest : public testing_support::HeadlessFixture {
protected:
    SlowMotion* slow = nullptr;
    GameController* controller = nullptr;
    int rampInDone = 0, rampOutDone = 0;

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        controller = engine->scene().CreateGameObject("GameController")->AddComponent<GameController>();
        slow = engine->scene().CreateGameObject("SlowMotion")->AddComponent<SlowMotion>();
        Time::timeScale = 1;
        Time::fixedDeltaTime = 0.02f;
        Time::maximumDeltaTime = 1.0f / 3;
        slow->OnStart();
        SlowMotion::onIncreaseSlowMotionDone.Add([this] { ++rampInDone; });
        SlowMotion::onDecreaseSlowMotionDone.Add([this] { ++rampOutDone; });
    }
    void TearDown() override {
        SlowMotion::onIncreaseSlowMotionDone.Clear();
        SlowMotion::onDecreaseSlowMotionDone.Clear();
        HeadlessFixture::TearDown();
        Time::Reset();
    }

    // Real seconds of frames until the event counted by `done` has been raised (at most 20 s). On the way
    // the physics step must follow the time scale in every frame.
    double RealSecondsUntil(const int& done) {
        double t = 0;
        while (done == 0 && t < 20) {
            Frame();
            t += kFrame;
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime, Time::timeScale * 0.02f);
        }
        return t;
    }
};

TEST_F(SlowMotionTest, RampsTakeTheirTimeInRealSecondsAndScaleThePhysicsStep) {
    struct Case {
        SlowMotionTime window;
        double rampIn, rampOut;  // real seconds
    };
    const Case cases[] = {
        {SlowMotionTime{}, 7.5, 1.5},               // the default record: 1 -> 0.25 at 0.1, back at 0.5
        {Window(0.5f, 0.25f, 0.25f, 0.75f), 1.0, 1.0},  // starts halfway down
        {Window(0.25f, 0.1f, 0.25f, 0.5f), kFrame, 1.5},  // starts at the target: done on the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.window.startSlowMotionValue);
        slow->ResetSlowMotion();
        rampInDone = rampOutDone = 0;

        slow->StartSlowMotion(&c.window);
        EXPECT_EQ(Time::timeScale, c.window.startSlowMotionValue);
        EXPECT_NEAR(RealSecondsUntil(rampInDone), c.rampIn, 1.01 * kFrame);
        EXPECT_EQ(rampInDone, 1);
        EXPECT_EQ(Time::timeScale, 0.25f);
        EXPECT_EQ(Time::fixedDeltaTime, 0.005f);
        EXPECT_FALSE(slow->isIncreaseSlowMotion);

        // At the target it stays there while the window lasts.
        Frames(30);
        EXPECT_EQ(Time::timeScale, 0.25f);

        slow->StopSlowMotion();
        EXPECT_NEAR(RealSecondsUntil(rampOutDone), c.rampOut, 1.01 * kFrame);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
        EXPECT_FALSE(slow->isDecreaseSlowMotion);
        EXPECT_TRUE(slow->slowMotionTime) << "the window stays current until reset or replaced";
        Frames(10);
        EXPECT_EQ(rampOutDone, 1);
    }
}

TEST_F(SlowMotionTest, AtAQuarterSpeedPhysicsStepsAsOftenPerRealSecondInSmallerSteps) {
    StepCounter counter;
    engine->AddSystem(&counter);
    Frames(60);
    const int normalSteps = counter.steps;
    EXPECT_FLOAT_EQ(counter.lastStep, 0.02f);

    const SlowMotionTime window = Window(0.25f, 0.1f, 0.25f, 0.5f);
    slow->StartSlowMotion(&window);
    counter.steps = 0;
    Frames(60);
    EXPECT_NEAR(counter.steps, normalSteps, 1);
    EXPECT_FLOAT_EQ(counter.lastStep, 0.005f);  // 0.005 s of game time is 0.02 s of real time
    engine->RemoveSystem(&counter);
}

TEST_F(SlowMotionTest, StoppingDuringTheRampInTurnsAroundAtOnce) {
    const SlowMotionTime window;
    slow->StartSlowMotion(&window);
    Frames(120);  // two real seconds: 1 - 0.2
    const float low = Time::timeScale;
    EXPECT_NEAR(low, 0.8f, 1e-3);

    slow->StopSlowMotion();
    Frame();
    EXPECT_NEAR(Time::timeScale, low + 0.5f / 60, 1e-5);
    EXPECT_NEAR(RealSecondsUntil(rampOutDone), (1 - low) / 0.5 - kFrame, 1.01 * kFrame);
    EXPECT_EQ(rampInDone, 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SlowMotionTest, StopWithoutAWindowResetsAtOnce) {
    Time::timeScale = 0.4f;
    Time::fixedDeltaTime = 0.008f;
    slow->StopSlowMotion();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_FALSE(slow->isDecreaseSlowMotion);
    Frames(5);
    EXPECT_EQ(rampOutDone, 0);
}

TEST_F(SlowMotionTest, ALaterWindowReplacesTheCurrentOneAtOnce) {
    const SlowMotionTime first;
    slow->StartSlowMotion(&first);
    Frames(60);
    slow->StopSlowMotion();
    Frames(10);

    const SlowMotionTime second = Window(0.6f, 0.3f, 0.3f, 0.5f);
    slow->StartSlowMotion(&second);
    EXPECT_EQ(Time::timeScale, 0.6f);
    EXPECT_TRUE(slow->isIncreaseSlowMotion);
    EXPECT_FALSE(slow->isDecreaseSlowMotion);
    EXPECT_EQ(slow->slowMotionTime->targetSlowMotionEffect, 0.3f);
    EXPECT_NEAR(RealSecondsUntil(rampInDone), 1.0, 1.01 * kFrame);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);

    slow->StartSlowMotion(nullptr);  // no record: nothing changes
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    EXPECT_EQ(slow->slowMotionTime->targetSlowMotionEffect, 0.3f);
}

TEST_F(SlowMotionTest, PauseDuringARampHoldsTheClockAndTheRampGoesOnAfterResume) {
    const SlowMotionTime window;
    slow->StartSlowMotion(&window);
    Frames(60);
    const float before = Time::timeScale;  // about 0.9

    controller->PauseGame();
    EXPECT_TRUE(slow->isPause);
    Frames(120);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(Time::fixedDeltaTime, 0);

    // Changes made while paused are frozen again at once and never restored by the resume.
    slow->StopSlowMotion();
    EXPECT_EQ(Time::timeScale, 0);
    const SlowMotionTime other = Window(0.5f, 0.1f, 0.25f, 0.5f);
    slow->StartSlowMotion(&other);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(Time::fixedDeltaTime, 0);
    EXPECT_EQ(Time::maximumDeltaTime, 0.5f / 3);  // the frame cap is no part of the freeze
    slow->ResetSlowMotion();
    EXPECT_EQ(Time::timeScale, 0);
    slow->StartSlowMotion(&window);
    EXPECT_EQ(Time::timeScale, 0);

    controller->ResumeGame();
    EXPECT_FALSE(slow->isPause);
    EXPECT_EQ(Time::timeScale, before);
    Frame();
    EXPECT_NEAR(Time::timeScale, before - 0.1f / 60, 1e-5);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, Time::timeScale * 0.02f);
}

TEST_F(SlowMotionTest, ResetIsImmediateAndLeavesTheReducedFrameCapInForce) {
    const SlowMotionTime deep = Window(0.5f, 0.1f, 0.25f, 0.5f);
    slow->StartSlowMotion(&deep);
    Frames(30);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime, 0.5f / 3);

    slow->ResetSlowMotion();
    EXPECT_FALSE(slow->slowMotionTime);
    EXPECT_FALSE(slow->isIncreaseSlowMotion);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime, 0.5f / 3);
    Frames(10);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(rampInDone, 0);

    // Only the next window sets the cap again.
    const SlowMotionTime normal;
    slow->StartSlowMotion(&normal);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime, 1.0f / 3);
}

TEST_F(SlowMotionTest, ATargetAboveNormalTimeStopsAtNormalTime) {
    // Authored data out of range must not leave the clamp with its bounds upside down.
    const SlowMotionTime odd = Window(1.0f, 0.1f, 1.5f, 0.5f);
    slow->StartSlowMotion(&odd);
    Frame();
    EXPECT_EQ(rampInDone, 1);
    EXPECT_EQ(Time::timeScale, 1.0f);
}
