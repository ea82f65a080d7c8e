// A main-mode level played from the play button to the result with the real hero and enemies: the
// hero runs into an action, aims in slow motion, the player fires, the enemy dies, the run goes on to
// the end position and the level is won with its kill counted.
#include "FlowFixture.h"
#include "engine/core/Time.h"
#include "game/levelflow/SlowMotion.h"
#include "game/opponents/EnemyController.h"
#include "game/player/PlayerFire.h"

using engine::Time;

class PlayTest : public FlowFixture {
protected:
    static LevelRecord OneFightLevel() {
        LevelRecord level = Level();
        ActionTriggerRecord a = Action("Fight", 3);
        a.durationDone = true;
        a.actionDuration = 2.5f;
        a.doNextActionWhenDone = false;  // then the hero runs on by himself
        AimTime aim;              // straight ahead, at the enemy's body
        aim.startTime = 0.1f;
        aim.endTime = 2;
        a.aimTimes = {aim};
        AnimTime stand;  // the hero stands to aim
        stand.shootAnim = true;
        a.actionAnimTimes = {stand};
        SlowMotionTime slow;
        slow.startSlowMotionValue = 0.5f;
        slow.endSlowMotionTime = 2;
        a.slowMotionTimes = {slow};
        a.enemies = {Enemy("Enemy", 8)};
        level.actionTriggers = {a};
        level.endPosition.position = {14, 1};
        return level;
    }
};

TEST_F(PlayTest, AFightIsWonByShootingTheEnemyAndRunningToTheEnd) {
    BootWith(OneFightLevel());
    Play();
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("Fight"); }));
    EnemyController& enemy = *Trigger("Fight").enemies.at(0);
    EXPECT_TRUE(enemy.isActive);
    ASSERT_TRUE(RunUntil([&] { return ActionTimeController::instance->currentActionTime > 0.3f; }));
    EXPECT_LT(Time::timeScale, 1);  // aiming in slow motion

    PlayerFire& fire = *Hero().playerFire;
    fire.OnFire();  // the finger goes down on the play screen
    Frame();
    fire.CancelFire();
    ASSERT_TRUE(RunUntil([&] { return !enemy.isAlive; }, 240));
    EXPECT_TRUE(Hero().wasKillAllEnemiesInAction);
    EXPECT_TRUE(Trigger("Fight").wasKillAllEnemys);
    EXPECT_EQ(Flow().totalEnemyKilleds, 1);
    ASSERT_TRUE(RunUntil([&] { return Time::timeScale == 1; }, 240));  // the slow motion ramps out

    ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }));
    EXPECT_GT(HeroX(), 13);
    EXPECT_TRUE(Hero().isAlive);
    EXPECT_EQ(Data().levelIndex, 1);
}

TEST_F(PlayTest, AnEnemyFiringOnItsTimelineKillsTheHeroAndTheLevelIsLost) {
    LevelRecord level = OneFightLevel();
    EnemyRecord& enemy = level.actionTriggers[0].enemies[0];
    AimTime aim;  // straight back at the hero, who stands at the trigger
    aim.startTime = 0;
    aim.endTime = 3;
    aim.startAngle = 180;
    enemy.aimTimes = {aim};
    enemy.enemyFireTime.fireTimes = {0.5f};
    BootWith(level);
    Play();
    ASSERT_TRUE(RunUntil([&] { return IsCurrent("Fight"); }));
    ASSERT_TRUE(RunUntil([&] { return !Hero().isAlive; }, 300));
    EXPECT_TRUE(Flow().isCompleting);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(Trigger("Fight").enemies.at(0)->isActive);  // the group stood down
    Frames(90);
    EXPECT_EQ(Data().levelIndex, 0);
}
