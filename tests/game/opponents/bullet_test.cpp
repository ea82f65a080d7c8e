#include "OpponentsFixture.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/ExploseObstance.h"

namespace {

using engine::Vector2;

class BulletHits : public OpponentsFixture {};

TEST_F(BulletHits, DamagesEachEnemyOnceWithTheFlagOfTheFirstBoxTouched) {
    EnemyController* a = Enemy({3, 0});
    EnemyController* b = Enemy({5, 0});
    StartGroups();
    // Straight down through head, then body, then ground: one head hit.
    Bullet* down = Shoot({3, 4}, {0, -1});
    ASSERT_TRUE(RunUntil([&] { return !down->IsActive(); }, 1));
    EXPECT_EQ(a->currentHealth, 8);
    // Through two bodies in a line: each once.
    Bullet* across = Shoot({1, 0.7f}, {1, 0});
    Frames(30);
    EXPECT_TRUE(across->IsActive());  // it flies on through enemies
    EXPECT_EQ(a->currentHealth, 7);
    EXPECT_EQ(b->currentHealth, 9);
}

TEST_F(BulletHits, AHeadHitCountsDouble) {
    struct Case {
        float height;
        int shots;
        bool dead;
    };
    const Case cases[] = {{1.55f, 1, true}, {0.7f, 1, false}, {0.7f, 2, true}};
    float x = 3;
    for (const Case& c : cases) {
        EnemyController* e = Enemy({x, 0}, false, 2);
        action->OnStart();
        for (int i = 0; i < c.shots; ++i) {
            Shoot({x - 1, c.height}, {1, 0});
            Frames(10);
        }
        EXPECT_EQ(!e->isAlive, c.dead) << "height " << c.height << ", shots " << c.shots;
        x += 6;
    }
    EXPECT_EQ(action->enemyKilleds, 2);
}

TEST_F(BulletHits, EnemyBulletsSpareTheirShooterAndHitOtherEnemies) {
    EnemyController* shooter = Enemy({0, 0});
    EnemyController* other = Enemy({3, 0});
    StartGroups();
    Shoot({0, 0.7f}, {1, 0}, false, 1, shooter);  // starts inside the shooter's own body box
    Frames(20);
    EXPECT_EQ(shooter->currentHealth, 10);
    EXPECT_EQ(other->currentHealth, 9);
    // An enemy bullet without a shooter hurts no enemy.
    Shoot({1.5f, 0.7f}, {1, 0}, false, 1, nullptr);
    Frames(20);
    EXPECT_EQ(other->currentHealth, 9);
}

TEST_F(BulletHits, RicochetsOffMetalWithoutLimitUntilGroundOrItsLifeEnds) {
    Solid("Metal", {-2.5f, 3}, {1, 6});
    Solid("Metal", {2.5f, 3}, {1, 6});
    Bullet* level = Shoot({0, 3}, {1, 0});
    int bounces = 0;
    float lastVx = 1;
    for (double t = 0; t < 4.9; t += kFrame) {
        Frame();
        const float vx = level->rigi->velocity().x;
        if (vx * lastVx < 0) ++bounces;
        lastVx = vx;
    }
    EXPECT_GT(bounces, 20);
    EXPECT_TRUE(level->IsActive());
    Frames(12);  // past 5 s of game time
    EXPECT_FALSE(level->IsActive());

    // A slanted shot bounces on between the walls until it reaches the ground.
    Bullet* slanted = Shoot({0, 5}, Vector2{1, -0.1f}.normalized());
    EXPECT_TRUE(RunUntil([&] { return !slanted->IsActive(); }, 4));
    EXPECT_LT(slanted->rigi->position().y, 0.2f);
}

// What each tagged thing does to a bullet that reaches it: removed, or flying on.
TEST_F(BulletHits, RemovedOrFlyingOnByWhatItTouches) {
    struct Case {
        const char* what;
        bool isPlayer;
        bool removed;
    };
    const Case cases[] = {
        {"DeactiveZone", true, true},  {"Explose", true, true},        {"Explose", false, false},
        {"LockedLock", true, true},    {"LockedLock", false, true},    {"OpenLock", true, false},
        {"Balloon", true, false},      {"Hostage", false, false},      {"Untagged", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.isPlayer ? " / player bullet" : " / enemy bullet"));
        engine::Scene& scene = engine->scene();
        const Vector2 at{0, 20};  // up in the air, away from the ground
        engine::GameObject* target = nullptr;
        const std::string what = c.what;
        if (what == "DeactiveZone" || what == "Untagged") {
            target = Zone(c.what, at, {0.5f, 2});
        } else if (what == "Explose") {
            target = &OpponentPrefabs::CreateTank(scene, nullptr, {at.x, at.y - 0.3f}, 2, 0.3f)->gameObject();
        } else if (what == "LockedLock" || what == "OpenLock") {
            DumbbellLock* lock = OpponentPrefabs::CreateWeight(scene, nullptr, {at.x, at.y - 4}, {1, 1}, {0, 4}, 2);
            if (what == "OpenLock") lock->Unlock();
            target = &lock->gameObject();
        } else if (what == "Balloon") {
            EnemyController* holder = OpponentPrefabs::CreateEnemy(scene, nullptr, {at.x, at.y - 3}, dataDir);
            target = &OpponentPrefabs::CreateBalloon(scene, *holder, {0, 3}, 0.4f)->gameObject();
        } else {
            target = &OpponentPrefabs::CreateHostage(scene, nullptr, {at.x, at.y - 1}, dataDir)->gameObject();
        }
        Frame();
        Bullet* b = Shoot({at.x - 2, at.y}, {1, 0}, c.isPlayer, 1, nullptr);
        Frames(20);  // 1 unit past the target
        EXPECT_EQ(!b->IsActive(), c.removed);
        if (what == "Explose") {
            EXPECT_EQ(!target->activeSelf(), c.isPlayer);  // only the hero's bullets set it off
        }
        if (what == "LockedLock") {
            EXPECT_FALSE(target->GetComponent<DumbbellLock>()->isLook);
        }
        engine->scene().Destroy(target);
        b->Deactive();
        Frame();
    }
}

}  // namespace
