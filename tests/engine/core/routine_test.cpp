// Routines: waits in game time and real time, nesting, stopping, ending with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Records how far its routines got: steps counts the stretches of code run between waits, done is
// set only after the last wait.
struct Runner : Component {
    int steps = 0;
    bool done = false;
    float finishedAtReal = -1;

    Routine GameWait(float s) {
        co_await WaitGameSeconds(s);
        done = true;
    }
    Routine RealWait(float s) {
        co_await WaitRealSeconds(s);
        done = true;
        finishedAtReal = static_cast<float>(Time::realtimeSinceStartup);
    }
    // Counts before it waits, so starting it gives one step at once and n frames bring the total
    // to 1 + n.
    Routine Frames() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    // Takes exactly one frame: one step before the wait and one after.
    Routine Inner() {
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        done = true;
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Runner* r = nullptr;
    // Runs once the engine member exists, so the object is created with a live engine.
    void SetUp() override { r = CreateGameObject("runner")->AddComponent<Runner>(); }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};
}  // namespace

TEST_F(RoutineTest, RealTimeWaitFinishesWhilePausedGameTimeWaitDoesNot) {
    Runner* game = CreateGameObject("game")->AddComponent<Runner>();
    Time::timeScale = 0;
    r->StartRoutine(r->RealWait(1.f));
    game->StartRoutine(game->GameWait(1.f));
    Frames(60);  // 1.2 s of real time
    EXPECT_TRUE(r->done);
    EXPECT_FALSE(game->done);
    EXPECT_EQ(Time::time, 0.f);
}

TEST_F(RoutineTest, SlowMotionStretchesGameTimeOnly) {
    Runner* game = CreateGameObject("game")->AddComponent<Runner>();
    Time::timeScale = 0.25f;
    r->StartRoutine(r->RealWait(1.f));
    game->StartRoutine(game->GameWait(1.f));
    Frames(50);  // 1 s real, 0.25 s game
    EXPECT_TRUE(r->done);
    // A wait can end only when a frame runs, so the finish may be one 0.02 s frame off; 0.021
    // leaves room for that and rounding.
    EXPECT_NEAR(r->finishedAtReal, 1.0, 0.021);
    EXPECT_FALSE(game->done);
    Frames(149);  // 3.98 s real, 0.995 s game
    EXPECT_FALSE(game->done);
    // 201 frames of 0.005 s make 1.005 s, clear of the limit even if rounding leaves the sum at
    // frame 200 just under 1.
    Frames(2);
    EXPECT_TRUE(game->done);
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndResumesNextFrame) {
    r->StartRoutine(r->Frames());
    EXPECT_EQ(r->steps, 1);
    Frames(3);
    EXPECT_EQ(r->steps, 4);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    RoutineHandle h = r->StartRoutine(r->Outer());
    EXPECT_TRUE(h.running());
    EXPECT_EQ(r->steps, 1);
    Frames(1);
    // One frame gives two steps: the first Inner ends (2), and Outer goes straight on into the
    // second Inner (3) without losing a frame between them.
    EXPECT_EQ(r->steps, 3);
    EXPECT_FALSE(r->done);
    Frames(1);
    EXPECT_EQ(r->steps, 4);
    EXPECT_TRUE(r->done);
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StopAndOwnerDeactivationEndRoutines) {
    RoutineHandle h = r->StartRoutine(r->Frames());
    r->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(r->steps, 1);

    r->StartRoutine(r->Frames());
    r->gameObject().SetActive(false);
    // Switching the owner on again must not bring the routine back, otherwise the two frames below
    // would add steps.
    r->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(r->steps, 2);  // the second routine ran once, then ended with the deactivation
    EXPECT_EQ(engine.routines().activeCount(), 0u);

    r->StartRoutine(r->Frames());
    Destroy(&r->gameObject());
    // The count is read after a frame, so the test does not ask for the routine to be gone as soon
    // as Destroy returns.
    Frames(1);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    r->gameObject().SetActive(false);
    // Must exist before StartRoutine, so that the error is logged while the capture is listening.
    LogCapture log;
    RoutineHandle h = r->StartRoutine(r->Frames());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(r->steps, 0);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    // Each entry is the frame number times ten plus 1 for LateUpdate or 2 for the resumed wait.
    // The wait starts in Update of frame 2, so 22 directly after 21 shows that it resumed in that
    // frame and behind LateUpdate.
    struct Order : Component {
        std::vector<int> seen;
        Routine Wait() {
            co_await WaitEndOfFrame();
            seen.push_back(Time::frameCount * 10 + 2);
        }
        void Update() override {
            if (Time::frameCount == 2) StartRoutine(Wait());
        }
        void LateUpdate() override { seen.push_back(Time::frameCount * 10 + 1); }
    };
    auto* o = CreateGameObject("o")->AddComponent<Order>();
    Frames(3);
    EXPECT_EQ(o->seen, (std::vector<int>{11, 21, 22, 31}));
}

TEST_F(RoutineTest, HandleOfAFinishedRoutineIsSafeToStop) {
    RoutineHandle h = r->StartRoutine(r->GameWait(0.01f));
    Frames(2);
    EXPECT_TRUE(r->done);
    EXPECT_FALSE(h.running());
    r->StopRoutine(h);  // no effect, no crash
    RoutineHandle other = r->StartRoutine(r->Frames());
    EXPECT_TRUE(other.running());
    EXPECT_FALSE(h.running());  // a reused slot does not revive an old handle
}
