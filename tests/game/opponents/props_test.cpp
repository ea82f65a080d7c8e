#include "OpponentsFixture.h"
#include "game/opponents/DeathRules.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/ExploseObstance.h"

namespace {

using engine::Vector2;

TEST(ExplosionImpulse, StrengthFallsWithDistanceBetweenItsBounds) {
    struct Case {
        Vector2 offset;
        float strength;
    };
    // Radius 2, the default 0.25 and 1.5 bounds.
    const Case cases[] = {{{1, 0}, 0.75f}, {{0, 0}, 1.5f}, {{-2, 0}, 0.25f}, {{3, 0}, 0.25f}, {{0, 0.5f}, 1.125f}};
    const Vector2 centre{4, 1};
    for (const Case& c : cases) {
        const Vector2 impulse = DeathRules::ExplosionImpulse(centre + c.offset, centre, 2, 0.25f, 1.5f);
        EXPECT_NEAR(impulse.magnitude(), c.strength, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_GE(impulse.y, 0);
    }
    // Below the blast a body is still thrown upwards; right at its centre, straight up.
    EXPECT_GT(DeathRules::ExplosionImpulse({4.5f, 0}, centre, 2, 0.25f, 1.5f).y, 0);
    EXPECT_EQ(DeathRules::ExplosionImpulse(centre, centre, 2, 0.25f, 1.5f), (Vector2{0, 1.5f}));
    // A blast without size throws with the least force.
    EXPECT_NEAR(DeathRules::ExplosionImpulse({5, 1}, centre, 0, 0.25f, 1.5f).magnitude(), 0.25f, 1e-4f);
}

class Props : public OpponentsFixture {};

TEST_F(Props, ATankReachesTheFiguresAroundItButNotTheNextTank) {
    ExploseObstance* tank = OpponentPrefabs::CreateTank(engine->scene(), nullptr, {0, 0}, 2, 0.3f);
    ExploseObstance* neighbour = OpponentPrefabs::CreateTank(engine->scene(), nullptr, {1, 0}, 2, 0.3f);
    EnemyController* left = Enemy({-1, 0}, false);
    EnemyController* right = Enemy({1.5f, 0}, true);
    EnemyController* far = Enemy({5, 0});
    HostageController* hostage = Hostage({-1.8f, 0});
    StartGroups();
    Shoot({-4, 0.3f}, {1, 0});  // under the head of the enemy on the left: it reaches the tank
    ASSERT_TRUE(RunUntil([&] { return !tank->gameObject().activeSelf(); }, 1));
    EXPECT_FALSE(left->isAlive);
    EXPECT_FALSE(right->isAlive);
    EXPECT_TRUE(far->isAlive);
    EXPECT_FALSE(hostage->isAlive);
    EXPECT_TRUE(neighbour->gameObject().activeSelf());  // no chain reaction
    EXPECT_EQ(action->enemyKilleds, 2);                 // both hit boxes, one report each
    // Both face the blast; each is thrown away from it.
    EXPECT_EQ(Track0(*right), "n2_die_intheair_front");
    EXPECT_EQ(Track0(*left), "n2_die_intheair_front");
    EXPECT_GT(right->rigi->velocity().x, 0);
    EXPECT_LT(left->rigi->velocity().x, 0);
}

TEST_F(Props, AFallingWeightKillsTheEnemyUnderItAndSparesTheHostage) {
    EnemyController* enemy = Enemy({0, 0});
    HostageController* hostage = Hostage({0.9f, 0});
    DumbbellLock* lock = OpponentPrefabs::CreateWeight(engine->scene(), nullptr, {0, 3}, {0.8f, 0.6f}, {0, 3.5f}, 2.9f);
    StartGroups();
    Frames(30);
    EXPECT_TRUE(enemy->isAlive);  // the weight hangs
    Shoot({-3, 6.5f}, {1, 0}, false, 1, enemy);  // an enemy bullet opens it as well
    ASSERT_TRUE(RunUntil([&] { return !lock->isLook; }, 1));
    EXPECT_FALSE(lock->lockDown->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !enemy->isAlive; }, 2));
    EXPECT_EQ(Track0(*enemy), "n7_pose02_die3");
    EXPECT_EQ(action->enemyKilleds, 1);
    Frames(60);
    EXPECT_TRUE(hostage->isAlive);
}

TEST_F(Props, ABalloonEnemyDiesWhenItsBalloonPopsAndLandsOnItsBack) {
    EnemyController* enemy = Enemy({0, 2});
    EnemyBalloon* balloon = OpponentPrefabs::CreateBalloon(engine->scene(), *enemy, {0, 2.6f}, 0.4f);
    StartGroups();
    Frames(60);
    EXPECT_GT(enemy->transform().position().y, 1.5f);  // held up
    EXPECT_EQ(Track0(*enemy), "n7_pose01_char");
    Shoot({-3, 4.6f}, {1, 0});
    ASSERT_TRUE(RunUntil([&] { return balloon->wasDestroy; }, 1));
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_EQ(Track0(*enemy), "n4_die_back3");
    EXPECT_EQ(action->enemyKilleds, 1);
    ASSERT_TRUE(RunUntil([&] { return Track0(*enemy) == "n4_die_back4"; }, 2));  // on landing
    EXPECT_LT(enemy->transform().position().y, 0.2f);
    balloon->OnBulletHit();  // a second bullet does nothing
    EXPECT_EQ(action->enemyKilleds, 1);
}

}  // namespace
