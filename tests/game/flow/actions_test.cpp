// Action points on a real run: which trigger the running hero takes, chaining, the action clock and
// its timelines, groups cleared from a distance, and the tutorial hint.
#include <vector>

#include "FlowFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIAnimator.h"
#include "game/levelflow/HandRate.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/EnemyController.h"
#include "game/presentation/CameraFollow.h"
#include "game/ui/UIPlayPanel.h"

using engine::Time;

namespace {
// An action the hero runs through: it keeps him running and lasts long enough not to end by itself.
ActionTriggerRecord RunThrough(const std::string& name, float x) {
    ActionTriggerRecord a = FlowFixture::Action(name, x);
    a.stopMovingWhenPlayAction = false;
    a.durationDone = true;
    // 100 s of game time is more than RunUntil can pass with its default 1200 frames (20 s at 60
    // frames a second), so a change of action in these tests comes from a trigger, not from the
    // clock running out.
    a.actionDuration = 100;
    return a;
}
}  // namespace

class ActionsTest : public FlowFixture {
protected:
    // Every tick of the action clock, after the hero has walked his timelines on it.
    std::vector<float> ticks;
    // Subscribe after BootWith, as the tests here do: the impulse counts below rely on the hero
    // having done his own work for a tick before the handler sees it.
    void RecordTicks() { Listen([this](float t) { ticks.push_back(t); }); }
    void Listen(std::function<void(float)> handler) {
        tokens.push_back(ActionTimeController::onCurrentActionTimeUpdate.Add(std::move(handler)));
    }
    void TearDown() override {
        // The event is static and outlives a test, while handlers capture the fixture or locals of
        // a test body that has already returned. They have to go before the base class takes the
        // scene down, or a later tick would call into dead objects.
        for (auto token : tokens) ActionTimeController::onCurrentActionTimeUpdate.Remove(token);
        FlowFixture::TearDown();
    }

private:
    std::vector<engine::Event<void(float)>::Token> tokens;
};

TEST_F(ActionsTest, WhileAnActionRunsEnteringAnotherTriggerFollowsTheOwnNextAndAnyRules) {
    struct Case {
        const char* name;
        bool bIsNext;
        bool allowDoNext;  // of the running action A
        bool allowAny;     // of the running action A
        bool bAllowed;     // B's allowDoActionWhenTrigger
        const char* expected;
    };
    // Expected is "B" when B is A's next trigger and A allows the next one, or when A allows any
    // trigger and B accepts contact; otherwise A stays. B's own refusal counts under the second
    // rule but not the first, which is why the second row still switches and the sixth does not.
    const Case cases[] = {
        {"the next trigger switches", true, true, false, true, "B"},
        {"the next trigger switches even when it refuses contact", true, true, false, false, "B"},
        {"without the next rule the next trigger is any trigger", true, false, true, true, "B"},
        {"no rule lets it in", true, false, false, true, "A"},
        {"any trigger switches", false, true, true, true, "B"},
        {"any trigger that refuses contact does not", false, true, true, false, "A"},
        {"the running action refuses any other", false, true, false, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecord level = Level();
        ActionTriggerRecord a = RunThrough("A", 2);
        a.allowDoNextActionWhenTrigger = c.allowDoNext;
        a.allowDoAnyActionWhenTrigger = c.allowAny;
        // The link is by name. Without it A has no next trigger, so allowDoNext has nothing to act
        // on and the "any" rule alone decides.
        if (c.bIsNext) a.nextActionTrigger = "B";
        ActionTriggerRecord b = RunThrough("B", 5);
        b.allowDoActionWhenTrigger = c.bAllowed;
        level.actionTriggers = {a, b};
        BootWith(level);
        Play();
        ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
        // B's area is 0.5 wide around x = 5, so past x = 7 the contact has already been decided,
        // whichever way it went.
        ASSERT_TRUE(RunUntil([&] { return HeroX() > 7; }));
        EXPECT_TRUE(IsCurrent(c.expected));
        // Each case boots a scene of its own, so this one is closed before the loop calls BootWith
        // again.
        Shutdown();
    }
}

TEST_F(ActionsTest, ATriggerThatRefusesContactDoesNotStartWithoutARunningAction) {
    LevelRecord level = Level();
    ActionTriggerRecord a = RunThrough("A", 2);
    a.allowDoActionWhenTrigger = false;
    level.actionTriggers = {a};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return HeroX() > 4; }));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(ActionTimeController::instance->isActing);
    // The log line proves that the contact took place and was turned down; without it the test
    // would also pass if the hero had missed the trigger altogether.
    EXPECT_TRUE(log->Contains("A - actionTrigger.allowDoActionWhenTrigger == false"));
}

TEST_F(ActionsTest, ReEnteringTheRunningActionDoesNotRestartItsClock) {
    // The hero's body and head boxes both enter the trigger: the action starts once.
    LevelRecord level = Level();
    level.actionTriggers = {RunThrough("A", 2)};
    BootWith(level);
    RecordTicks();
    Play();
    ASSERT_TRUE(RunUntil([&] { return HeroX() > 4; }));
    ASSERT_FALSE(ticks.empty());
    // A restart would show up as a tick that is not larger than the one before it, so strict
    // growth across the whole pass covers the second box entering too.
    for (size_t i = 1; i < ticks.size(); ++i) ASSERT_GT(ticks[i], ticks[i - 1]) << "tick " << i;
}

TEST_F(ActionsTest, AChainedActionStartsAtOnceAndTheFirstActionRulesOfTheCameraApplyOnlyOnce) {
    LevelRecord level = Level();
    // The marker is optional, so it needs a value before its position can be set.
    level.minCamPosition = MarkerRecord{};
    level.minCamPosition->position = {1, 0};
    ActionTriggerRecord a = Action("A", 2);  // stops the hero for 0.2 s, then chains to C
    a.durationDone = true;
    a.actionDuration = 0.2f;
    a.nextActionTrigger = "C";
    ActionTriggerRecord c = Action("C", 60);  // far away: it can only start by the chain
    c.durationDone = true;
    c.actionDuration = 0.2f;
    c.enemies = {Enemy("Enemy", 63)};
    level.actionTriggers = {a, c};
    BootWith(level);
    Play();
    CameraFollow& camera = *CameraFollow::instance;
    EXPECT_FLOAT_EQ(camera.minPos.x, 0);  // the start position, until the first action

    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
    EXPECT_FLOAT_EQ(camera.minPos.x, 1);
    EXPECT_FALSE(Trigger("C").enemies.at(0)->isActive);
    // A mark that is neither the start value 0 nor the marker's 1. If the first-action rules ran
    // again when C starts, they would put 1 back and the check below would see it.
    camera.minPos.x = -7;

    ASSERT_TRUE(RunUntil([&] { return IsCurrent("C"); }));
    EXPECT_TRUE(Trigger("C").enemies.at(0)->isActive);  // woken without contact
    // A ran for 0.2 s, so a clock carried over into C would read at least that much.
    EXPECT_LT(ActionTimeController::instance->currentActionTime, 0.05f);  // the clock restarted
    EXPECT_FLOAT_EQ(camera.minPos.x, -7);  // not the first action any more
    // C's area lies at x = 60, so a hero still left of 10 cannot have touched it.
    EXPECT_LT(HeroX(), 10);
}

TEST_F(ActionsTest, AnActionWithNothingChainedAfterItLeavesTheHeroStanding) {
    LevelRecord level = Level();
    ActionTriggerRecord a = Action("A", 2);
    a.durationDone = true;
    a.actionDuration = 0.2f;  // doNextActionWhenDone stays on, with no next trigger
    level.actionTriggers = {a};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
    // 60 frames are one second, ample for an action of 0.2 s.
    ASSERT_TRUE(RunUntil([&] { return Current() == nullptr; }, 60));
    const float x = HeroX();
    Frames(60);
    // Compare the levels that set doNextActionWhenDone to false to let the hero run on: with the
    // flag on and no next trigger he stays where the action stopped him.
    EXPECT_NEAR(HeroX(), x, 0.05f);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(ActionTimeController::instance->isActing);
}

TEST_F(ActionsTest, ADelayedMovementStartsOnTheFirstTickAtOrAfterItsTimeInSlowedTime) {
    LevelRecord level = Level();
    ActionTriggerRecord a = Action("A", 2);
    a.actionType = ActionType::Force;
    a.force = {0, 5};
    a.delayDoAction = true;
    a.delayDoActionTime = 0.3f;
    a.durationDone = true;
    a.actionDuration = 5;
    SlowMotionTime half;  // half speed from the first tick on
    half.startSlowMotionValue = 0.5f;
    half.targetSlowMotionEffect = 0.5f;
    // The slow motion outlasts the 0.3 s delay by far, so the speed stays at one half for the
    // whole measurement.
    half.endSlowMotionTime = 5;
    a.slowMotionTimes = {half};
    level.actionTriggers = {a};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));

    float before = 0;
    int frames = 0;
    // Stepping one frame at a time keeps the clock reading from just before the impulse, so the
    // two checks below pin the start between two neighbouring ticks. The cap of 200 ends the loop
    // if the movement never starts.
    while (!Hero().wasPlayMovementAction && frames < 200) {
        before = ActionTimeController::instance->currentActionTime;
        Frame();
        ++frames;
    }
    ASSERT_TRUE(Hero().wasPlayMovementAction);
    EXPECT_LT(before, 0.3f);
    EXPECT_GE(ActionTimeController::instance->currentActionTime, 0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    // At half speed a frame adds 1/120 s, so 0.3 s takes about 36 frames; at full speed it would
    // take about 18. The bound of 30 separates the two.
    EXPECT_GT(frames, 30);  // 0.3 s of game time took about 0.6 s of real time
    EXPECT_EQ(LogsStartingWith("Add Force"), 1);
}

TEST_F(ActionsTest, TwoImpulsesDueTogetherAreAppliedOnTwoConsecutiveTicks) {
    LevelRecord level = Level();
    ActionTriggerRecord a = Action("A", 2);
    a.actionType = ActionType::ForceTime;
    a.durationDone = true;
    a.actionDuration = 5;
    ForceTime up;
    up.force = {0, 2};
    // Both entries are identical and so fall due at the same moment, yet one tick applies one
    // entry: the counts run 1, 2, 2, and the last shows that neither is applied twice.
    a.forceTimes = {up, up};
    level.actionTriggers = {a};
    BootWith(level);
    std::vector<int> impulses;  // impulses applied so far, at each tick
    Listen([&](float) { impulses.push_back(LogsStartingWith("Add Force")); });
    Play();
    ASSERT_TRUE(RunUntil([&] { return impulses.size() >= 3; }));
    EXPECT_EQ(impulses[0], 1);
    EXPECT_EQ(impulses[1], 2);
    EXPECT_EQ(impulses[2], 2);
}

TEST_F(ActionsTest, AGroupKilledBeforeTheHeroArrivesIsReportedClearedAtOnceAndItsSlowMotionNeverStarts) {
    LevelRecord level = Level();
    ActionTriggerRecord b = Action("B", 6);
    b.durationDone = true;
    b.actionDuration = 3;
    b.enemies = {Enemy("Enemy", 9)};
    SlowMotionTime slow;
    slow.startSlowMotionValue = 0.5f;
    slow.endSlowMotionTime = 2;
    b.slowMotionTimes = {slow};
    level.actionTriggers = {b};
    BootWith(level);
    Play();
    Frames(5);
    EnemyController& enemy = *Trigger("B").enemies.at(0);
    enemy.KillEnemy(enemy.transform().position(), {-1, 0}, false);  // shot from far away
    // The group is reported cleared by the kill itself, although its action has not begun; the
    // hero picks the result up when he enters B.
    EXPECT_TRUE(Trigger("B").wasKillAllEnemys);
    EXPECT_EQ(Flow().totalEnemyKilleds, 1);

    ASSERT_TRUE(RunUntil([&] { return IsCurrent("B"); }));
    EXPECT_TRUE(Hero().wasKillAllEnemiesInAction);
    // One second lies inside both the 2 s slow motion and the 3 s action. Had the slow motion
    // started, the time scale would be below 1 here, and B must still be current for the check to
    // mean anything.
    Frames(60);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(IsCurrent("B"));
}

TEST_F(ActionsTest, WhilePausedTheClockRepeatsTheSameTime) {
    LevelRecord level = Level();
    level.actionTriggers = {RunThrough("A", 2)};
    BootWith(level);
    RecordTicks();
    Play();
    ASSERT_TRUE(RunUntil([&] { return ticks.size() >= 3; }));
    Controller().PauseGame();
    // Dropping the earlier ticks leaves the paused ones alone in the list, with the frozen time at
    // index 0 for the comparison after the resume.
    ticks.clear();
    Frames(5);
    // The clock still sends one tick a frame while paused, so listeners must cope with a time that
    // does not advance.
    ASSERT_EQ(ticks.size(), 5u);
    for (float t : ticks) EXPECT_EQ(t, ticks[0]);
    Controller().ResumeGame();
    Frame();
    EXPECT_GT(ticks.back(), ticks[0]);
}

class TutorialTest : public FlowFixture {
protected:
    // The hint is due 0.1 s into an action of 3 s, which leaves room to watch the clock go on
    // after it closes. The optional enemy gives the action a group that can be cleared beforehand.
    void BootTutorialLevel(bool withEnemy) {
        LevelRecord level = Level();
        ActionTriggerRecord a = Action("A", 3);
        a.durationDone = true;
        a.actionDuration = 3;
        a.isTutorial = true;
        a.tutorialTime = 0.1f;
        if (withEnemy) a.enemies = {Enemy("Enemy", 8)};
        level.actionTriggers = {a};
        BootWith(level);
        Play();
    }
    // The overlay is a shared static that may not be there, so it is tested before use; no overlay
    // counts as not shown.
    bool Shown() { return Tutorial::sharedOverlay && Tutorial::sharedOverlay->activeSelf(); }
};

TEST_F(TutorialTest, TheHintFreezesTheGameUntilATapAndShowsOnce) {
    BootTutorialLevel(false);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(UIPlayPanel::instance->isTutorial);
    const float frozenAt = ActionTimeController::instance->currentActionTime;
    EXPECT_GE(frozenAt, 0.1f);
    Frames(30);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ActionTimeController::instance->currentActionTime, frozenAt);

    // The middle of the 540 x 960 screen, away from any particular control: the tap need not hit
    // the hand.
    Tap({270, 480});
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(UIPlayPanel::instance->isTutorial);
    // Closing the hint clears the flag on the built trigger, which is what keeps it from coming up
    // again during the rest of the action.
    EXPECT_FALSE(Trigger("A").isTutorial);
    Frames(60);
    EXPECT_GT(ActionTimeController::instance->currentActionTime, frozenAt);
    EXPECT_FALSE(Shown());
}

// While the hint waits (the game paused) the hand taps in real time: each time it comes down its
// animation event bursts the tap effect at the fingertip. A tap right on the hand closes the hint.
TEST_F(TutorialTest, TheHandTapsWhileTheHintWaitsAndATapOnItStillCloses) {
    BootTutorialLevel(false);
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    engine::Transform* handObject = Tutorial::sharedOverlay->transform().Find("Hand");
    ASSERT_NE(handObject, nullptr);
    HandRate* hand = handObject->gameObject().GetComponent<HandRate>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->particleSystem);
    EXPECT_TRUE(hand->gameObject().activeInHierarchy());
    int downs = 0;
    auto* animator = hand->gameObject().GetComponent<engine::UIAnimator>();
    ASSERT_NE(animator, nullptr);
    animator->onAnimationEvent.Add([&](const std::string& name) { downs += name == HandRate::kHandDownEvent; });

    // Starts above any scale the hand is expected to have, so the first frame replaces it.
    float smallest = 10;
    int bursts = 0, before = 0;
    for (int i = 0; i < 3 * 72; ++i) {  // three turns of 1.2 s
        Frame();
        smallest = std::min(smallest, hand->transform().localScale().x);
        const int now = hand->particleSystem->particleCount();
        // A burst is seen as a rise in the particle count from one frame to the next. One burst
        // could rise over several frames, so the check below sets a lower bound, while the
        // animation events are counted exactly.
        bursts += now > before;
        before = now;
    }
    EXPECT_EQ(Time::timeScale, 0) << "still waiting";
    EXPECT_EQ(downs, 3);
    EXPECT_GE(bursts, 3) << "the burst goes off in real time, game paused";
    EXPECT_LT(smallest, 0.95f) << "the hand presses down";

    // The fractions of the screen give the point (302.4, 451.2).
    const engine::Vector2 onHand = engine::Vector2{0.56f * 540, 0.47f * 960};  // the fingertip
    Tap(onHand);
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(TutorialTest, AHintWhoseGroupIsAlreadyClearedIsNeverShown) {
    BootTutorialLevel(true);
    Frames(5);
    EnemyController& enemy = *Trigger("A").enemies.at(0);
    enemy.KillEnemy(enemy.transform().position(), {-1, 0}, false);
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
    // One second is ten times the hint's delay and still within the 3 s action, so a hint that was
    // going to appear would have done so.
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(TutorialTest, ALevelClearedUnderTheHintLeavesNothingFrozenOrLocked) {
    BootTutorialLevel(false);
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    // No tap closes the hint first, so the rebuild itself has to hide the overlay, unlock the play
    // panel and restore the time scale.
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));  // home, and the level is rebuilt
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(UIPlayPanel::instance->isTutorial);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(TutorialTest, AReplayFromACheckpointBuildsAFreshCopyWhoseHintShowsAgain) {
    LevelRecord level = Level();
    CheckpointRecord checkpoint;
    checkpoint.name = "CP0";
    // The checkpoint stands left of the trigger at x = 3; a replay skips triggers left of its
    // checkpoint, so A is kept and can be reached again.
    checkpoint.position = {1.5f, 1};
    checkpoint.size = {0.5f, 4};
    level.checkpoints = {checkpoint};
    ActionTriggerRecord a = Action("A", 3);
    a.durationDone = true;
    a.actionDuration = 3;
    a.isTutorial = true;
    a.tutorialTime = 0.1f;
    level.actionTriggers = {a};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    Tap({270, 480});
    Frames(2);
    ASSERT_FALSE(Shown());
    ASSERT_EQ(Controller().checkPointIndex, 0);

    Play(0, false);  // the lost level again, from the checkpoint
    // The tap cleared this flag on the copy played before, so finding it set shows that the
    // trigger was built anew from the record.
    EXPECT_TRUE(Trigger("A").isTutorial);
    EXPECT_TRUE(RunUntil([&] { return Shown(); }));
}
