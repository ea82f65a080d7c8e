/*
 * Checks how enemies and the boss follow their aim and fire timelines, and how hits, explosions
 * and other causes of death change their health, animations and reports. Timeline tests fill in
 * poses, aim windows and fire times, start the figure, wake it with ActionActive or BossActive,
 * and then start the clock that drives it. Hit tests call TakeDamage directly and read the
 * animation on track 0 straight after. The boss tests share one boss, which holds a separate
 * schedule for each of two boss points.
 */
#include "OpponentsFixture.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"

namespace {

using engine::Vector2;

class Enemies : public OpponentsFixture {
protected:
    // A shooting pose held for the whole action, aiming along `angle` degrees.
    static void AimsAndShoots(EnemyController& e, float angle, float speed = 0, float end = 10) {
        AnimTime pose;
        pose.shootAnim = true;
        pose.animName = "idle";
        e.animTimes = {pose};
        AimTime window;
        window.startAngle = angle;
        // In degrees per second; the default of 0 holds the start angle for the whole window.
        window.aimSpeed = speed;
        window.endTime = end;
        e.aimTimes = {window};
    }
    // Bullets taken so far: the pool only grows while every bullet is in flight (none lands within
    // 5 s of a level shot).
    size_t Shots() const { return pool->bullets.size(); }
};

TEST_F(Enemies, FireOnTheirTimelineWhetherOrNotAiming) {
    EnemyController* e = Enemy({0, 0});
    AimsAndShoots(*e, 0, 0, 0.2f);  // the window closes long before the shots
    e->enemyFireTime.fireTimes = {0.5f, 1.0f, 1.5f};
    StartGroups();
    e->ActionActive();
    clock->StartAction();
    // Each pair is a game time and the bullets fired by then. The first sample is just before the
    // shot at 0.5 s, the next three are 0.05 s after each shot, and the one at 3 s shows that the
    // list does not repeat. The time t runs on from row to row.
    const std::pair<double, size_t> expected[] = {{0.45, 0}, {0.55, 1}, {1.05, 2}, {1.55, 3}, {3.0, 3}};
    double t = 0;
    for (auto [until, shots] : expected) {
        while (t < until) {
            Frame();
            t += kFrame;
        }
        EXPECT_EQ(Shots(), shots) << "at " << until << " s";
    }
}

TEST_F(Enemies, AShotAlongTheAimKillsTheHero) {
    // The hero's hit box with a real player controller.
    engine::GameObject* hero = engine->scene().CreateGameObject("Hero");
    auto* player = hero->AddComponent<PlayerController>();
    engine::GameObject* box = engine->scene().CreateGameObject("Body", &hero->transform());
    box->tag = "Player";
    // Centred at height 1 and 1.8 high, the box covers heights 0.1 to 1.9, so a level shot from
    // the enemy at the origin crosses it.
    box->transform().SetLocalPosition({6, 1, 0});
    box->AddComponent<engine::BoxCollider2D>(Vector2{0.55f, 1.8f})->SetTrigger(true);
    box->AddComponent<PlayerCollider>();

    EnemyController* e = Enemy({0, 0});
    AimsAndShoots(*e, 0);
    e->enemyFireTime.fireTimes = {0.5f};
    StartGroups();
    e->ActionActive();
    clock->StartAction();
    ASSERT_TRUE(RunUntil([&] { return !player->isAlive; }, 2));
    EXPECT_EQ(Shots(), 1u);
}

TEST_F(Enemies, TurnTowardsTheirAimOnlyWhileShooting) {
    for (bool shooting : {true, false}) {
        // The enemy of the first pass stays on the stage, so the second one stands 4 units away
        // from it.
        EnemyController* e = Enemy({shooting ? 0.f : 4.f, 0});
        AimsAndShoots(*e, 0, 120);  // 0 to 120 degrees over a second
        e->animTimes[0].shootAnim = shooting;
        action->OnStart();
        e->ActionActive();
        clock->StartAction();
        Frames(40);  // 80 degrees
        EXPECT_FALSE(e->enemyAnimController->isFlip);
        // 50 frames at 120 degrees per second make 100 degrees, so the aim now points to the left.
        Frames(10);  // past 90
        EXPECT_EQ(e->enemyAnimController->isFlip, shooting);
        // Turning is done by mirroring: a flipped figure has a negative x scale.
        EXPECT_EQ(e->enemyAnimController->anim->transform().localScale().x < 0, shooting);
        e->ActionDeactive();
        clock->StopAction();
    }
}

TEST_F(Enemies, AWindowWithUseLastAngleContinuesTheSweep) {
    EnemyController* e = Enemy({0, 0});
    AimTime first;
    first.startAngle = 10;
    first.aimSpeed = 60;
    first.endTime = 0.5f;
    AimTime second = first;
    second.startTime = 1;
    second.endTime = 1.5f;
    // This value must be ignored: without useLastAngle the aim would jump to 170 degrees when the
    // window opens.
    second.startAngle = 170;
    second.useLastAngle = true;
    e->aimTimes = {first, second};
    StartGroups();
    e->ActionActive();
    clock->StartAction();
    // The index moves on when the first window closes at 0.5 s, which leaves the aim at the last
    // angle of that sweep.
    RunUntil([&] { return e->aimIndex == 1; }, 1);
    const float left = e->enemyAimController->angle;
    // The controller keeps radians, and 57.29578 turns them into degrees; the tolerance of 2
    // degrees allows for two frames of sweep at 1 degree each.
    EXPECT_NEAR(left * 57.29578f, 40, 2);  // 10 + 60 x 0.5
    // Between 0.5 and 1 s no window is open, so isAiming turns true again only when the second one
    // begins.
    RunUntil([&] { return e->enemyAimController->isAiming; }, 1);
    // 0.05 radians is just under 3 degrees, room for the first frames of the new sweep.
    EXPECT_NEAR(e->enemyAimController->angle, left, 0.05f);  // not 170
}

TEST_F(Enemies, ADeadEnemyBleedsButIsNotReportedTwice) {
    EnemyController* e = Enemy({3, 0}, false, 1);
    StartGroups();
    e->TakeDamage({3, 1, 0}, {1, 0}, 1, false);
    EXPECT_FALSE(e->isAlive);
    e->TakeDamage({3, 1, 0}, {1, 0}, 1, true);
    e->OnInteractedWithExplosion({2, 0}, 2);
    e->OnInteractedWithDumbbell();
    e->OnBalloonDestroy();
    // Four more causes of death arrived after the kill, and the action point still counts one.
    // Health also stays at 0 instead of going below it.
    EXPECT_EQ(action->enemyKilleds, 1);
    EXPECT_EQ(e->currentHealth, 0);
}

TEST_F(Enemies, DeathAnimationFollowsTheShot) {
    struct Case {
        Vector2 velocity;
        bool isHead, facingLeft;
        const char* anim;
        const char* landing;  // the colliderAnim after it
    };
    // Front or back depends on the bullet's direction against the facing: moving left at an enemy
    // that faces right is a front hit, and moving left at one that faces left is a back hit. The
    // steep cases rise at 45 degrees.
    const Case cases[] = {
        {{-1, 0}, false, false, "n2_die_intheair_front", "n2_die_up"},   // flat, facing the shot: queued landing
        {{1, 0}, false, false, "n4_die_back2", "n2_die_up"},             // flat, from behind
        {{-1, 1}, true, false, "n5_die_frontface", "n9_die_frontface2"}, // steep, facing, head
        {{1, 1}, false, true, "n2_die_intheair_front", "n9_die_frontface2"},
        {{-1, 1}, false, true, "n2_die_intheair_back", "n4_die_back4"},
    };
    // Enemies stand 4 units apart, so x / 4 is also the case number in the messages.
    float x = 0;
    for (const Case& c : cases) {
        EnemyController* e = Enemy({x, 0}, c.facingLeft, 1);
        action->OnStart();
        e->TakeDamage({x, 1, 0}, c.velocity, 1, c.isHead);
        EXPECT_EQ(Track0(*e), c.anim) << "case " << x / 4;
        EXPECT_EQ(AnimNameText(e->colliderAnim), c.landing) << "case " << x / 4;
        x += 4;
    }
}

TEST_F(Enemies, TheBossWearsTheSkinOfTheSavedLevel) {
    // Most pairs sit on either side of a change of skin, such as 19 and 20, 57 and 58, or 80 and
    // 81. From level 81 the skins begin again at b01.
    const std::pair<int, const char*> table[] = {{1, "b01"},  {19, "b01"}, {20, "b02"}, {50, "b05"}, {51, "b06"},
                                                 {57, "b06"}, {58, "b07"}, {65, "b07"}, {66, "b08"}, {73, "b09"},
                                                 {80, "b09"}, {81, "b01"}, {87, "b01"}, {88, "b02"}};
    for (auto [level, skin] : table) EXPECT_EQ(EnemyAnimController::BossSkin(level), skin) << "level " << level;

    auto* data = engine->scene().CreateGameObject("GameDataManager")->AddComponent<GameDataManager>();
    // The saved index counts from 0. Level 57 is the last one with b06, so counting one too many
    // would show up as b07.
    data->data.levelIndex = 56;  // level 57
    EnemyController* boss = OpponentPrefabs::CreateBoss(engine->scene(), nullptr, {0, 0}, dataDir);
    boss->OnStart(nullptr);
    EXPECT_EQ(boss->enemyAnimController->anim->skeleton().skin()->name, "b06");
}

// Adds a boss that faces left and is started by hand, since no action point has it in its groups.
class Boss : public Enemies {
protected:
    EnemyController* boss = nullptr;
    void SetUp() override {
        Enemies::SetUp();
        boss = OpponentPrefabs::CreateBoss(engine->scene(), nullptr, {0, 0}, dataDir, true);
        boss->maxHealth = 10;
        AimsAndShoots(*boss, 180);  // level shots to the left
        BossAimAndFireTime first, second;
        // Both schedules aim alike and differ only in their fire times, so the number of shots
        // tells which one is running. The position in bossAimAndFireTimes is the number passed to
        // BossActive.
        first.aimTimes = second.aimTimes = boss->aimTimes;
        first.bossFireTime.fireTimes = {0.5f, 1.0f, 1.5f};
        second.bossFireTime.fireTimes = {0.2f};
        boss->bossAimAndFireTimes = {first, second};
        boss->OnStart(nullptr);
    }
};

TEST_F(Boss, AHitStopsItsAttackUntilTheNextBossPoint) {
    boss->BossActive(0);
    clock->StartAction();
    RunUntil([&] { return Shots() == 1; }, 1);
    boss->TakeDamage({0, 1, 0}, {1, 0}, 3, false);  // from its front: it faces left
    EXPECT_EQ(boss->currentHealth, 7);
    EXPECT_FALSE(boss->isActive);
    EXPECT_EQ(Track0(*boss), "n8_bosshit_body");
    // These 2 s cover the shots due at 1.0 and 1.5 s, so an attack that had not stopped would
    // raise the count.
    Frames(120);
    EXPECT_EQ(Shots(), 1u);
    EXPECT_EQ(Track0(*boss), "idle");  // after the hit animation
    // The next boss point wakes it with its own schedule.
    boss->BossActive(1);
    clock->StartAction();
    // A third of a second on the restarted clock passes the second schedule's only shot, at 0.2 s:
    // one bullet from before plus this one makes two.
    Frames(20);
    EXPECT_EQ(Shots(), 2u);
}

TEST_F(Boss, APointWithoutAScheduleWakesItWithoutFiring) {
    // Only points 0 and 1 have schedules; an index past the end clears the aim windows and leaves
    // nothing to fire.
    boss->BossActive(2);
    clock->StartAction();
    Frames(120);
    EXPECT_TRUE(boss->isActive);
    EXPECT_TRUE(boss->aimTimes.empty());
    EXPECT_EQ(Shots(), 0u);
}

TEST_F(Boss, HitAnimationByTheSideOfTheShot) {
    // A vx of 0 counts as coming from the front.
    struct Case {
        float vx;
        bool isHead;
        const char* anim;
    };
    // The boss faces left: a bullet moving right comes at its face.
    const Case cases[] = {{1, false, "n8_bosshit_body"},
                          {0, true, "n8_bosshit_head_front"},
                          {-1, false, "n8_bosshit_body_back"},
                          {-1, true, "n8_bosshit_head_back"}};
    for (const Case& c : cases) {
        boss->TakeDamage({0, 1, 0}, {c.vx, 0}, 1, c.isHead);
        // Read without a frame in between, so each hit has to replace the previous hit animation
        // at once.
        EXPECT_EQ(Track0(*boss), c.anim) << "vx " << c.vx << (c.isHead ? " head" : " body");
    }
    EXPECT_EQ(boss->currentHealth, 4);  // 1 + 2 + 1 + 2
}

TEST_F(Boss, WinsTheLevelHoweverItDies) {
    auto* hero = engine->scene().CreateGameObject("Hero")->AddComponent<PlayerController>();
    boss->BossActive(0);
    // A single explosion kills the boss from its full 10 health, and the win is recorded on the
    // hero without any bullet involved.
    boss->OnInteractedWithExplosion({1, 0}, 2);
    EXPECT_FALSE(boss->isAlive);
    EXPECT_FALSE(boss->isActive);
    EXPECT_TRUE(hero->wasKillBoss);
}

}  // namespace
