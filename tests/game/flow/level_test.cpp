// A main-mode level from build to result: checkpoints, restarts, shop and end positions, the camera
// limits, and the one result of a level.
#include <limits>
#include <vector>

#include "FlowFixture.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/opponents/EnemyController.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraZoom.h"
#include "game/ui/UIShopPanel.h"

namespace {
CheckpointRecord Checkpoint(const std::string& name, float x) {
    CheckpointRecord c;
    c.name = name;
    c.position = {x, 1};
    c.size = {0.5f, 4};
    c.spawnPosition = {0.5f, -0.9f};
    return c;
}
}  // namespace

class LevelFlowTest : public FlowFixture {
protected:
    // A short action the hero runs through, with enemies beside the path.
    static ActionTriggerRecord Pass(const std::string& name, float x, std::vector<EnemyRecord> enemies) {
        ActionTriggerRecord a = Action(name, x);
        a.stopMovingWhenPlayAction = false;
        a.durationDone = true;
        a.actionDuration = 0.1f;
        a.doNextActionWhenDone = false;  // so that the hero runs on
        a.enemies = std::move(enemies);
        return a;
    }
    // Triggers left of, at and right of checkpoint 1, with 2, 1 and 1 enemies.
    static LevelRecord CheckpointLevel() {
        LevelRecord level = Level();
        ActionTriggerRecord before = Pass("Before", 3, {Enemy("E1", 4), Enemy("E2", 5)});
        ActionTriggerRecord same = Pass("Same", 10, {Enemy("E3", 11)});
        ActionTriggerRecord after = Pass("After", 14, {Enemy("E4", 15)});
        level.actionTriggers = {before, same, after};
        level.checkpoints = {Checkpoint("CP0", 6), Checkpoint("CP1", 10)};
        return level;
    }
    CheckpointTrigger& CP(int i) { return *Map().GetCheckpointTrigger(i); }
    // The level was won and reported once: the saved progress moved on by exactly one level.
    void ExpectWonOnce() {
        EXPECT_TRUE(Flow().isCompleting);
        EXPECT_EQ(Data().levelIndex, 1);
        EXPECT_EQ(Data().highestLevelIndex, 1);
    }
};

TEST_F(LevelFlowTest, ARestartAtACheckpointSkipsExactlyTheTriggersLeftOfItAndCreditsTheirEnemies) {
    BootWith(CheckpointLevel());
    Controller().checkPointIndex = 1;
    Play(0, false);

    EXPECT_FALSE(Trigger("Before").gameObject().activeSelf());
    EXPECT_FALSE(Trigger("Before").enemies.at(0)->IsActive());
    EXPECT_TRUE(Trigger("Same").gameObject().activeSelf());  // at the checkpoint's x: kept
    EXPECT_TRUE(Trigger("After").gameObject().activeSelf());
    EXPECT_EQ(Flow().totalEnemyKilleds, 2);
    EXPECT_NEAR(HeroX(), 10.5f, 0.01f);
    EXPECT_TRUE(CP(1).wasCheckPoint);
    EXPECT_FALSE(CP(0).wasCheckPoint);

    // Running on from there, the lit checkpoint does not report itself again.
    log->Clear();
    ASSERT_TRUE(RunUntil([&] { return HeroX() > 12; }));
    EXPECT_FALSE(log->Contains("LogEvent: Level_001_3"));
    EXPECT_EQ(Flow().totalEnemyKilleds, 2);
}

TEST_F(LevelFlowTest, ReachingACheckpointLightsItAndMakesTheNextReplayStartThere) {
    BootWith(CheckpointLevel());
    Play();
    ASSERT_TRUE(RunUntil([&] { return CP(0).wasCheckPoint; }));
    EXPECT_EQ(Flow().checkPointIndex, 0);
    EXPECT_EQ(Controller().checkPointIndex, 0);
    EXPECT_TRUE(log->Contains("LogEvent: Level_001_2"));
    EXPECT_FALSE(CP(1).wasCheckPoint);

    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, false));  // the replay of a lost level
    EXPECT_NEAR(HeroX(), 6.5f, 0.01f);
    EXPECT_EQ(Flow().totalEnemyKilleds, 2);
    EXPECT_TRUE(CP(0).wasCheckPoint);
}

TEST_F(LevelFlowTest, ALevelWithoutAShopIsWonAtTheShopPositionBeforeTheEnd) {
    LevelRecord level = Level();
    level.shopPosition.position = {4, 1};
    level.endPosition.position = {8, 1};
    BootWith(level, 0);  // level 1 has no shop
    Play();
    ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }));
    EXPECT_LT(HeroX(), 5);
    EXPECT_TRUE(log->Contains("ShopPos Trigger"));
    ExpectWonOnce();

    ASSERT_TRUE(RunUntil([&] { return HeroX() > 7; }));  // the end position then changes nothing
    Frames(90);
    ExpectWonOnce();
}

TEST_F(LevelFlowTest, AShopStopsTheRunAndTheLevelIsWonWhenTheShopCloses) {
    LevelRecord level = Level();
    level.shopPosition.position = {4, 1};
    level.shopPosition.cameraTarget = {2, 3};
    level.endPosition.position = {9, 1};
    BootWith(level, 2);  // level 3 holds the lucky shop
    Play(2);
    ASSERT_TRUE(RunUntil([&] { return Flow().wasShopTrigger; }));
    Frames(60);
    EXPECT_FALSE(Flow().isCompleting);
    EXPECT_LT(HeroX(), 5);
    CameraFollow& camera = *CameraFollow::instance;
    ASSERT_NE(camera.target(), nullptr);
    EXPECT_EQ(camera.target()->gameObject().name, "TargetCameraFollow");

    Hero().StartMove();  // what closing the shop does
    Hero().EndGame(true);
    EXPECT_TRUE(Flow().isCompleting);
    EXPECT_EQ(Data().levelIndex, 3);
    ASSERT_TRUE(RunUntil([&] { return HeroX() > 8; }));  // on to the end position
    Frames(90);
    EXPECT_EQ(Data().levelIndex, 3);
}

TEST_F(LevelFlowTest, TheFirstEndOfALevelIsItsOnlyResult) {
    LevelRecord level = Level();
    level.endPosition.position = {4, 1};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }));
    ExpectWonOnce();
    Frames(30);
    EXPECT_NEAR(Hero().rigi->velocity().x, 0, 0.01f);  // stopped at the end position

    Hero().KillPlayer(Hero().transform().position(), {-3, 0}, false);  // shot after the win
    Flow().OnEndgame(false);
    Frames(90);
    ExpectWonOnce();
}

TEST_F(LevelFlowTest, TheCameraIsLimitedOnTheRightOnlyWhenTheLevelHasALimit) {
    struct Case {
        bool withLimit;
        float expected;
    };
    for (const Case c : {Case{true, 30}, Case{false, std::numeric_limits<float>::max()}}) {
        SCOPED_TRACE(c.withLimit);
        LevelRecord level = Level();
        if (c.withLimit) {
            level.maxCamPosition = MarkerRecord{};
            level.maxCamPosition->position = {30, 0};
        }
        BootWith(level);
        Play();
        EXPECT_EQ(CameraFollow::instance->maxPos.x, c.expected);
        EXPECT_EQ(CameraFollow::instance->target(), &Hero().transform());
        Shutdown();
    }
}

TEST_F(LevelFlowTest, ALevelThatCannotBeBuiltIsRefusedWithItsReason) {
    BootWith(Level(), 1);  // index 0 is a template without a level map
    EXPECT_FALSE(Controller().CreateLevel_Korvane(0, true));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "levelMap == null"));
    EXPECT_EQ(Flow().GetLevelMap(), nullptr);
    EXPECT_FALSE(Flow().CreateLevel(nullptr));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "level == null"));
    EXPECT_TRUE(Controller().CreateLevel_Korvane(1, true));
}

TEST_F(LevelFlowTest, TheHeroShotDuringAnActionLosesTheLevelAndPutsTheGroupToSleep) {
    LevelRecord level = Level();
    ActionTriggerRecord a = Action("A", 3);
    a.durationDone = true;
    a.actionDuration = 5;
    a.enemies = {Enemy("Enemy", 5)};
    level.actionTriggers = {a};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
    EnemyController& enemy = *Trigger("A").enemies.at(0);
    ASSERT_TRUE(enemy.isActive);

    Hero().KillPlayer(Hero().transform().position(), {-3, 0}, false);
    EXPECT_FALSE(enemy.isActive);
    EXPECT_TRUE(enemy.isAlive);
    EXPECT_TRUE(Flow().isCompleting);
    Frames(90);
    EXPECT_EQ(Data().levelIndex, 0);  // lost: no progress
}

TEST_F(LevelFlowTest, TheFirstActionOfABossLevelLetsTheZoomFollowTheBoss) {
    LevelRecord level = Level();
    level.isBoss = true;
    level.boss = Enemy("Boss", 20);
    level.boss->maxHealth = 10;
    level.actionTriggers = {Pass("A", 3, {})};
    BootWith(level);
    Play();
    ASSERT_NE(Map().GetBoss(), nullptr);
    EXPECT_FALSE(CameraZoom::instance->isZoomingWithBoss);
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("A"); }));
    EXPECT_TRUE(CameraZoom::instance->isZoomingWithBoss);
    EXPECT_TRUE(Flow().GetLevelMap()->isBoss);
}

TEST_F(LevelFlowTest, AShopReachedAfterTheLevelWasLostOpensNothing) {
    LevelRecord level = Level();
    level.shopPosition.position = {6, 1};
    BootWith(level, 4);  // level 5 holds the weapon shop
    Play(4);
    Frames(10);
    Hero().KillPlayer(Hero().transform().position(), {3, 0}, false);  // shot from behind, falls forwards
    ASSERT_TRUE(Flow().isCompleting);
    Flow().OnTrigger_Shop(&Map().shopPosition->transform());  // the body slides into the shop
    EXPECT_FALSE(Flow().wasShopTrigger);
    EXPECT_FALSE(UIShopPanel::instance->gameObject().activeSelf());
    EXPECT_EQ(CameraZoom::instance->zoomTarget, CameraZoom::instance->zoomDefault);
}
