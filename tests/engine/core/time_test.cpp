// The frame clock: scaled and real time, the maximum frame time, and physics step accounting.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct StepCounter : EngineSystem {
    int steps = 0;
    float lastDt = 0;
    void FixedStep(float dt) override {
        ++steps;
        lastDt = dt;
    }
};
}  // namespace

TEST(Time, ScaledAndRealClocks) {
    Engine engine;
    Time::timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    EXPECT_NEAR(Time::time, 0.5, 1e-5);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup, 1.0, 1e-9);
    EXPECT_NEAR(Time::deltaTime, 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.1, 1e-6);
    EXPECT_EQ(Time::frameCount, 10);

    Time::timeScale = 1;
    Time::maximumDeltaTime = 0.25f;
    engine.Frame(2.0);  // a stall: game time advances by the cap only
    EXPECT_NEAR(Time::deltaTime, 0.25, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 2.0, 1e-6);
}

TEST(Time, PhysicsStepsFollowScaledTime) {
    struct Case {
        float timeScale, fixedDt;
        int expectedSteps;  // over 50 real frames of 0.02 s
    };
    const Case cases[] = {
        {1.f, 0.02f, 50},      // one step a frame
        {0.25f, 0.005f, 50},   // slow motion with the step scaled: as many steps per real second
        {0.25f, 0.02f, 12},    // slow motion with the normal step: a quarter (12.5)
        {1.f, 0.01f, 100},     // two per frame
        {0.f, 0.02f, 0},       // paused
        {1.f, 0.f, 0},         // step of zero: no stepping
    };
    for (const Case& c : cases) {
        Engine engine;
        StepCounter counter;
        engine.AddSystem(&counter);
        Time::timeScale = c.timeScale;
        Time::fixedDeltaTime = c.fixedDt;
        for (int i = 0; i < 50; ++i) engine.Frame(0.02);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "scale " << c.timeScale << " step " << c.fixedDt;
        if (c.expectedSteps) {
            EXPECT_FLOAT_EQ(counter.lastDt, c.fixedDt);
        }
    }
}
