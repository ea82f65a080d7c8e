// The hero's actions: which action points he takes, how an action plays and walks its timelines on
// the action clock, and how it ends.
#include <functional>

#include "tests/game/player/HeroFixture.h"

using engine::Vector2;

namespace {
// Plays single actions on the hero and checks which ones he accepts, what happens on their
// timelines and what he does afterwards. Each test builds an ActionTrigger, fills in its timeline
// records and flags, and hands it to OnActionTrigger. It then steps frames and reads the hero, the
// action clock and the aim, slow motion and movement state. StartMove has to come before
// OnActionTrigger, because a hero still standing at the start refuses every action. Tests that
// loop over cases either clear the hero or rebuild the whole fixture, since a level's end or a
// changed time scale would carry over.
SlowMotionTime SlowWindow(float start, float end) {
    SlowMotionTime s;
    s.startSlowMotionTime = start;
    s.endSlowMotionTime = end;
    return s;
}
AimTime AimWindow(float start, float end) {
    AimTime a;
    a.startTime = start;
    a.endTime = end;
    a.aimSpeed = 30;
    return a;
}
}  // namespace

class ControllerTest : public HeroFixture {
protected:
    void Run() {
        Ground();
        Place({0, 0});
        hero->StartMove();
    }
    // Looked up on each call, so a case that rebuilds the fixture does not hold a reference from
    // before the rebuild.
    ActionTimeController& Clock() { return *ActionTimeController::instance; }
    // Frames until the action clock has passed `t`.
    void RunClockTo(float t) {
        // Stops on the first frame at or past t, when the action ends, or after 2000 frames so a
        // stuck clock cannot hang the test. It does not say which, so callers check the state
        // afterwards. The clock runs in game time: a slowed stretch takes more frames than t * 60.
        for (int i = 0; i < 2000 && Clock().isActing && Clock().currentActionTime < t; ++i) Frame();
    }
};

TEST_F(ControllerTest, WhichActionPointsTheHeroTakes) {
    struct Case {
        const char* what;
        bool running;       // an action A is running when B is entered
        bool bIsA;          // A is entered again
        bool aAllowsNext, bIsNext, aAllowsAny, bAllowed;
        bool taken;
        const char* logged;  // the refusal's log line
    };
    // The rows pin the order of the checks. The running action is refused first. The designated
    // next depends on aAllowsNext alone: row four is taken although aAllowsAny and bAllowed are
    // false, and row five is refused although bAllowed is true. Any other action needs both
    // aAllowsAny and bAllowed.
    const Case cases[] = {
        {"nothing running", false, false, true, false, true, true, true, ""},
        {"nothing running, B refuses", false, false, true, false, true, false, false,
         "B - actionTrigger.allowDoActionWhenTrigger == false"},
        {"the running action again", true, true, true, false, true, true, false, ""},
        {"the designated next, whatever else says no", true, false, true, true, false, false, true, ""},
        {"the next, not allowed as next nor as any", true, false, false, true, false, true, false,
         "A - currentAction.allowDoNextActionWhenTrigger == false"},
        {"any other, both agree", true, false, true, false, true, true, true, ""},
        {"any other, the running one refuses", true, false, true, false, false, true, false,
         "A - currentAction.allowDoNextActionWhenTrigger == false"},
        {"any other, the entered one refuses", true, false, true, false, true, false, false,
         "B - actionTrigger.allowDoActionWhenTrigger == false"},
    };
    Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionTrigger* a = Trigger("A");
        ActionTrigger* b = c.bIsA ? a : Trigger("B");
        a->allowDoNextActionWhenTrigger = c.aAllowsNext;
        a->allowDoAnyActionWhenTrigger = c.aAllowsAny;
        if (c.bIsNext) a->nextActionTrigger = b;
        if (b != a) b->allowDoActionWhenTrigger = c.bAllowed;
        if (c.running) {
            ASSERT_TRUE(hero->OnActionTrigger(a));
            // Moves the clock to about 0.05 s, so the check for zero below can tell a restarted
            // clock from one that simply ran on.
            Frames(3);
        }
        // Drops whatever entering A logged, leaving only the lines caused by B.
        log->Clear();
        EXPECT_EQ(hero->OnActionTrigger(b), c.taken);
        EXPECT_EQ(hero->currentAction.get(), c.taken ? b : (c.running ? a : nullptr));
        if (*c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        } else {
            // Each refusal text in the table contains "==", so its absence means no such refusal
            // was logged. This also covers re-entering the running action, which is refused
            // silently.
            EXPECT_FALSE(log->Contains("=="));
        }
        if (c.taken) {
            EXPECT_NEAR(Clock().currentActionTime, 0, 1e-6f) << "the clock starts again";
        }
        // The hero lets go of his action before its trigger is destroyed, and runs again so that
        // the next row starts from a state that accepts actions.
        hero->Clear();
        hero->StartMove();
        engine->scene().Destroy(&a->gameObject());
        if (b != a) engine->scene().Destroy(&b->gameObject());
        Frame();
    }
}

TEST_F(ControllerTest, NoActionPointIsTakenBeforeTheRunOrAfterTheEnd) {
    Ground();
    Place({0, 0});
    ActionTrigger* a = Trigger("A");
    EXPECT_FALSE(hero->OnActionTrigger(a)) << "standing at the start";
    hero->StartMove();
    hero->OnKill_Hostage();
    EXPECT_FALSE(hero->OnActionTrigger(a));
    // Back to a fresh run, so that the refusal below comes from his death and not from the hostage
    // killed before it.
    hero->Clear();
    hero->StartMove();
    hero->KillPlayer({0, 1}, {-3, 0}, false);
    EXPECT_FALSE(hero->OnActionTrigger(a));
}

TEST_F(ControllerTest, AnAnimationWaitingForTwoCompletionsStartsAfterOneLoopOnBothTracks) {
    Run();
    ActionTrigger* a = Trigger("A");
    AnimTime first;
    first.animName = "n1_jump_landing";
    first.doNextAnimWhenComplete = true;
    // Two tracks finishing one loop each make up the count; it does not mean two loops in a row.
    first.countToDoNextAnim = 2;
    AnimTime second;
    second.animName = "n5_shop";
    second.startAnimTime = 0;  // waits for the completions, not for its time
    a->actionAnimTimes = {first, second};
    ASSERT_TRUE(hero->OnActionTrigger(a));
    const float loop = Figure().skeleton().data().FindAnimation("n1_jump_landing")->duration;
    // Stops just short of the loop's end. A loop of 0.5 s would give 28 frames here, and the 4
    // below would reach 32, past the 30 it lasts.
    Frames(static_cast<int>(loop * 60) - 2);
    EXPECT_EQ(TrackName(0), "n1_jump_landing");
    Frames(4);
    EXPECT_EQ(TrackName(0), "n5_shop");
    EXPECT_EQ(TrackName(1), "n5_shop");
    // The index stands past the last record: both animations have been started.
    EXPECT_EQ(hero->animIndex, 2);
}

TEST_F(ControllerTest, AKilledHostageStopsSlowMotionAndAimingButNotTheRestOfTheAction) {
    Run();
    ActionTrigger* a = Trigger("A");
    a->slowMotionTimes = {SlowWindow(0.5f, 1)};
    a->aimTimes = {AimWindow(0.6f, 1.2f)};
    FlipTime flip;
    flip.doFlip = true;
    flip.startFlipTime = 0.8f;
    flip.isFlip = true;
    a->flipTimes = {flip};
    a->durationDone = true;
    a->actionDuration = 1.5f;
    ASSERT_TRUE(hero->OnActionTrigger(a));
    // At 0.3 s none of the windows has opened yet (slow motion 0.5, aim 0.6, flip 0.8), so
    // anything seen later was started after the kill.
    RunClockTo(0.3f);
    hero->OnKill_Hostage();
    EXPECT_TRUE(hero->wasCompleted);
    EXPECT_TRUE(GameplayController::instance->isCompleting);
    bool slowed = false, aimed = false, flipped = false;
    // Two seconds, more than the 1.2 s the action has left. The flags remember any frame on which
    // an effect showed, because a window could open and close again before the loop ends.
    for (int i = 0; i < 120; ++i) {
        Frame();
        slowed = slowed || SlowMotion::instance->slowMotionTime.has_value() || engine::Time::timeScale < 1;
        aimed = aimed || Aim().isAiming;
        flipped = flipped || Anim().isFlip;
    }
    EXPECT_FALSE(slowed);
    EXPECT_FALSE(aimed);
    EXPECT_TRUE(flipped) << "flips go on";
    EXPECT_FALSE(Anim().isFlip) << "until the end of the action turns him back";
    EXPECT_FALSE(Clock().isActing) << "and the action ended by its duration";
    EXPECT_EQ(TrackName(0), "idle");
    // A later boss kill cannot turn the loss into a win: the end was reported once.
    hero->OnKill_Boss();
    EXPECT_TRUE(hero->wasCompleted);
}

TEST_F(ControllerTest, AKillThatEndsTheLevelStopsARunningMoveAction) {
    struct Case {
        const char* what;
        bool boss;
        bool clockRuns;  // afterwards
    };
    for (const Case c : {Case{"a hostage: the clock goes on", false, true}, Case{"the boss: the clock stops", true, false}}) {
        SCOPED_TRACE(c.what);
        // Rebuilt by hand for each case, because a hero whose level has ended takes no further
        // action.
        TearDown();
        SetUp();
        Run();
        ActionTrigger* a = Trigger("A");
        a->actionType = ActionType::Move;
        a->stopMovingWhenPlayAction = false;
        // Open until 5 s, while the checks come after about 15 frames, so aiming ends because of
        // the kill and not because the window ran out.
        a->aimTimes = {AimWindow(0, 5)};
        ASSERT_TRUE(hero->OnActionTrigger(a));
        Frames(10);
        EXPECT_GT(Body().velocity().x, 2.9f) << "an action run without its own speed goes at 3";
        EXPECT_TRUE(Aim().isAiming);
        if (c.boss) {
            hero->OnKill_Boss();
        } else {
            hero->OnKill_Hostage();
        }
        Frames(5);
        EXPECT_NEAR(Body().velocity().x, 0, 1e-3f);
        EXPECT_EQ(TrackName(0), "idle");
        EXPECT_EQ(Clock().isActing, c.clockRuns);
        EXPECT_FALSE(Aim().isAiming);
        EXPECT_TRUE(hero->wasCompleted);
        EXPECT_FALSE(hero->OnActionTrigger(Trigger("B"))) << "no action after the end";
    }
}

TEST_F(ControllerTest, ADelayedMovementStartsOnTheFirstTickAtItsTimeInGameTime) {
    struct Case {
        float timeScale;
        int frame;  // of 1/60 s: the first whose clock reaches 0.31 s
    };
    // At full speed 0.31 s is 18.6 frames, so the 19th is the first to reach it; at half speed it
    // is 37.2, so the 38th. The time lies between frame boundaries, which keeps rounding from
    // shifting the result.
    for (const Case c : {Case{1, 19}, Case{0.5f, 38}}) {
        SCOPED_TRACE(c.timeScale);
        TearDown();
        SetUp();
        Run();
        ActionTrigger* a = Trigger("A");
        a->actionType = ActionType::Force;
        a->force = {0, 3};
        a->delayDoAction = true;
        a->delayDoActionTime = 0.31f;
        ASSERT_TRUE(hero->OnActionTrigger(a));
        engine::Time::timeScale = c.timeScale;  // the action's start reset slow motion
        int started = 0;
        // A start that never comes leaves started at 0, which matches neither case.
        for (int frame = 1; frame <= 60 && !started; ++frame) {
            Frame();
            if (hero->wasPlayMovementAction) started = frame;
        }
        engine::Time::timeScale = 1;
        EXPECT_EQ(started, c.frame);
        EXPECT_TRUE(Movement().isForce);
    }
}

TEST_F(ControllerTest, ClearingTheGroupEndsSlowMotionHidesTheLineAndSkipsTheRemainingWindows) {
    Run();
    ActionTrigger* a = Trigger("A");
    a->slowMotionTimes = {SlowWindow(0.2f, 0.6f), SlowWindow(0.7f, 1)};
    a->aimTimes = {AimWindow(0.1f, 1.5f)};
    ASSERT_TRUE(hero->OnActionTrigger(a));
    // At 0.4 s the first slow window and the aim window are both open, and the second slow window
    // is still to come.
    RunClockTo(0.4f);
    EXPECT_TRUE(SlowMotion::instance->slowMotionTime.has_value());
    EXPECT_GT(Line().positionCount(), 0);
    hero->OnKillAllEnemiesInAction(Trigger("Other"));  // another group: nothing
    EXPECT_TRUE(Aim().drawAimLine);
    hero->OnKillAllEnemiesInAction(a);
    EXPECT_TRUE(hero->wasKillAllEnemiesInAction);
    EXPECT_FALSE(Aim().drawAimLine);
    EXPECT_EQ(Line().positionCount(), 0);
    EXPECT_TRUE(Aim().isAiming) << "the window stays open without its line";
    RunClockTo(1.2f);
    // Both records count as passed, although the second window never slowed the game.
    EXPECT_EQ(hero->slowMotionIndex, 2);
    EXPECT_FALSE(hero->wasStartSlowMotion);
    EXPECT_NEAR(engine::Time::timeScale, 1, 1e-3f) << "eased back and not slowed again";
    // At 1.2 s the aim window, which lasts until 1.5, is still open by its times, so the shot is
    // held back because the group is cleared.
    Fire().OnFire();
    EXPECT_TRUE(FlyingBullets().empty());
}

TEST_F(ControllerTest, HowAnActionEnds) {
    struct Case {
        const char* what;
        bool chainNext, doNext, startMoving, ownSpeed;
        const char* current;  // the action afterwards ("" none)
        float runSpeed;       // 0: standing
    };
    // Chaining is decided first: with doNext set, startMoving has no effect, even when there is no
    // next action to go to. Without doNext the finished action stays current, although its clock
    // has stopped.
    const Case cases[] = {
        {"chains to its next action", true, true, true, false, "B", 0},
        {"chains to nothing: stands without an action", false, true, true, false, "", 0},
        {"runs on at the default speed", false, false, true, false, "A", 3},
        {"runs on at its own speed", false, false, true, true, "A", 5},
        {"stands", false, false, false, false, "A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Run();
        ActionTrigger* a = Trigger("A");
        ActionTrigger* b = Trigger("B");
        a->durationDone = true;
        a->actionDuration = 0.25f;
        a->doNextActionWhenDone = c.doNext;
        if (c.chainNext) a->nextActionTrigger = b;
        a->startMovingWhenActionDone = c.startMoving;
        a->modifyMoveSpeedWhenActionDone = c.ownSpeed;
        // Set in every case, so the row that runs on at 3 shows that the speed is ignored unless
        // modifyMoveSpeedWhenActionDone is set.
        a->moveSpeedWhenActionDone = 5;
        ASSERT_TRUE(hero->OnActionTrigger(a));
        // The action ends after 15 frames; the other 15 let the speed and the animation settle.
        Frames(30);
        ActionTrigger* now = hero->currentAction.get();
        EXPECT_EQ(now ? now->gameObject().name : std::string(), c.current);
        EXPECT_EQ(Clock().isActing, c.chainNext);
        EXPECT_NEAR(Body().velocity().x, c.runSpeed, 1e-3f);
        if (c.runSpeed > 0) {
            EXPECT_EQ(TrackName(0), "run");
        }
    }
}

TEST_F(ControllerTest, AFinishedPathEndsOnlyAnActionWithoutAFixedDuration) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        TearDown();
        SetUp();
        Run();
        ActionTrigger* a = Trigger("A");
        a->actionType = ActionType::Tracking;
        // 0.2 and then about 0.36 units, 0.56 in all. At 4 units/s a frame covers 0.067, so the
        // path is done on the 9th frame.
        a->destinationPositions = {{0.2f, 0}, {0.4f, 0.3f}};
        a->moveTrackingSpeed = 4;
        a->durationDone = fixed;
        a->actionDuration = 2;
        a->doNextActionWhenDone = false;
        // With neither a next action nor a run to follow, nothing carries him away from the path's
        // last point before it is checked.
        a->startMovingWhenActionDone = false;
        ASSERT_TRUE(hero->OnActionTrigger(a));
        Frames(20);  // the path takes about 9 frames
        EXPECT_FALSE(Movement().isTracking);
        EXPECT_NEAR(HeroPosition().x, 0.4f, 1e-3f);
        EXPECT_EQ(Clock().isActing, fixed);
    }
}

TEST_F(ControllerTest, ImpulsesOfTheTimelineDueTogetherComeOnConsecutiveTicks) {
    Run();
    ActionTrigger* a = Trigger("A");
    a->actionType = ActionType::ForceTime;
    ForceTime up;
    up.startTime = 0;
    up.force = {0, 2};
    // Copied before doForce is cleared, so the two enabled records stay as they were.
    ForceTime skipped = up;
    skipped.doForce = false;
    a->forceTimes = {up, skipped, up};
    a->durationDone = true;
    // Long enough that the action cannot end during the four frames looked at.
    a->actionDuration = 10;
    ASSERT_TRUE(hero->OnActionTrigger(a));
    log->Clear();
    Frame();
    EXPECT_EQ(log->Count("Add Force: (0.00, 2.00)"), 1);
    Frame();
    EXPECT_EQ(log->Count("Add Force: (0.00, 2.00)"), 1) << "the disabled record takes a tick";
    Frame();
    EXPECT_EQ(log->Count("Add Force: (0.00, 2.00)"), 2);
    // The last impulse does not close the timeline; the next tick finds no record left and does.
    EXPECT_TRUE(hero->isForceTime);
    Frame();
    EXPECT_FALSE(hero->isForceTime);
}
