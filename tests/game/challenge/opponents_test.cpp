// The challenge figures and props meeting real bullets on a bare stage: health and head hits, one
// damage per enemy per bullet, hostages, blasts and their chains, the metal bounce limit, rocks,
// boxes and weights.
#include "StageFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/RockCollider.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/ExploseObstance.h"

namespace {

using engine::Vector2;

std::string Track0(const Ricolet::EnemyController& e) {
    const engine::TrackEntry* entry = e.enemyAnimController->anim->state().GetCurrent(0);
    return entry ? entry->animationName() : std::string();
}

class ChallengeOpponents : public StageFixture {};

TEST_F(ChallengeOpponents, HealthHeadHitsAndTheHealthBar) {
    struct Case {
        const char* name;
        int maxHealth;
        float height;  // where the bullet crosses the figure
        int shots;
        int healthLeft;
        bool barShown;
    };
    // A head hit counts double; one point of health shows no bar and the first hit kills.
    const Case cases[] = {
        {"Head3x1", 3, 1.55f, 1, 1, true},
        {"Head3x2", 3, 1.55f, 2, 0, true},
        {"Body3x1", 3, 0.7f, 1, 2, true},
        {"Body1x1", 1, 0.7f, 1, 0, false},
    };
    float x = -12;
    for (const Case& c : cases) {
        AddEnemy(c.name, {x, 0}, c.maxHealth, true);
        Ground(c.name, {x + 1, 2}, {0.2f, 4}, "DeactiveZone");  // each shot meets one figure
        x += 6;
    }
    BuildLevel();
    x = -12;
    for (const Case& c : cases) {
        auto* e = Find<Ricolet::EnemyController>(std::string("EnemysParent/") + c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->healthBar->activeSelf(), c.maxHealth > 1) << c.name;
        for (int i = 0; i < c.shots; ++i) {
            Shoot({x - 1.5f, c.height}, {1, 0});
            Frames(30);
            if (i == 0 && c.healthLeft > 0) {
                EXPECT_EQ(Track0(*e), c.height > 1 ? "n8_bosshit_head_front" : "n8_bosshit_body") << c.name;
            }
        }
        EXPECT_EQ(e->currentHealth, c.healthLeft) << c.name;
        EXPECT_EQ(e->isAlive, c.healthLeft > 0) << c.name;
        if (c.healthLeft > 0) {
            // The hit reaction plays once and the figure goes back to standing.
            Frames(90);
            EXPECT_EQ(Track0(*e), "idle") << c.name;
            EXPECT_NEAR(e->currentWidth, e->defaultWidth * c.healthLeft / c.maxHealth, 1e-3f) << c.name;
        }
        x += 6;
    }
    EXPECT_EQ(flow->totalEnemyKilleds, 2);
}

TEST_F(ChallengeOpponents, ABulletDamagesEachEnemyOnceAndFliesOnThroughHostages) {
    AddEnemy("Tall", {0, 0}, 5);
    AddHostage("Hostage", {3, 0});
    AddEnemy("Behind", {6, 0}, 5);
    BuildLevel();
    auto* tall = Find<Ricolet::EnemyController>("EnemysParent/Tall");
    auto* behind = Find<Ricolet::EnemyController>("EnemysParent/Behind");
    auto* hostage = Find<Ricolet::HostageController>("HostagesParent/Hostage");
    // Down through the head and then the body: one head hit, two points.
    Bullet* down = Shoot({0, 4}, {0, -1});
    ASSERT_TRUE(RunUntil([&] { return !down->IsActive(); }, 2));
    EXPECT_EQ(tall->currentHealth, 3);
    // Along the line: the enemy, the hostage, the enemy behind; the hostage's death loses the level at once.
    Bullet* across = Shoot({-2, 0.7f}, {1, 0});
    ASSERT_TRUE(RunUntil([&] { return !hostage->isAlive; }, 2));
    EXPECT_TRUE(across->IsActive());
    EXPECT_TRUE(flow->isCompleting);
    EXPECT_FALSE(flow->wasWin);
    ASSERT_TRUE(RunUntil([&] { return behind->currentHealth < 5; }, 2));
    EXPECT_EQ(tall->currentHealth, 2);
    EXPECT_EQ(behind->currentHealth, 4);
}

TEST_F(ChallengeOpponents, ABlastKillsWhatItReachesOnceAndSetsOffTheNextTankLater) {
    AddEnemy("Near", {-1, 0});
    AddHostage("Far", {9, 0});
    AddTank("First", {0, 0}, 2.5f);
    AddTank("Second", {2, 0}, 2.5f);
    AddTank("Third", {4, 0}, 2.5f);
    BuildLevel();
    auto* first = Find<ExploseObstance>("Props/First");
    auto* second = Find<ExploseObstance>("Props/Second");
    auto* third = Find<ExploseObstance>("Props/Third");
    first->DoExplosion();
    // Both hit boxes of the enemy are in the blast: one death, one kill.
    EXPECT_FALSE(Find<Ricolet::EnemyController>("EnemysParent/Near")->isAlive);
    EXPECT_EQ(flow->totalEnemyKilleds, 1);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->isDelayExplostion);
    EXPECT_FLOAT_EQ(second->delayExplostionCooldown, 0.05f);
    // One after another, 0.05 s of game time apart; the first is not set off again.
    Frames(2);  // 0.033 s
    EXPECT_TRUE(second->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_TRUE(third->gameObject().activeSelf());
    Frames(4);
    EXPECT_FALSE(third->gameObject().activeSelf());
    EXPECT_TRUE(Find<Ricolet::HostageController>("HostagesParent/Far")->isAlive);
    EXPECT_FALSE(flow->isCompleting && !flow->wasWin);
}

TEST_F(ChallengeOpponents, TheSixthContactWithMetalTakesTheBulletOut) {
    Ground("Left", {-2, 3}, {0.4f, 6}, "Metal");
    Ground("Right", {2, 3}, {0.4f, 6}, "Metal");
    BuildLevel();
    Bullet* b = Shoot({0, 3}, {1, 0});
    int activeAtFive = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (b->relectCount == 5 && activeAtFive < 0) activeAtFive = b->IsActive() ? 1 : 0;
            return !b->IsActive();
        },
        4));
    EXPECT_EQ(activeAtFive, 1);
    EXPECT_EQ(b->relectCount, 6);
}

TEST_F(ChallengeOpponents, RocksCrackInStagesAndBoxesBreakAtOnce) {
    Ricolet::RockRecord rock;
    rock.name = "Rock";
    rock.position = {3, 0};
    level.rocks.push_back(rock);
    Ricolet::WoodBoxRecord box;
    box.name = "Box";
    box.position = {-6, 0};
    level.woodBoxes.push_back(box);
    Ground("Backstop", {-1, 2}, {0.2f, 4}, "DeactiveZone");  // takes the bullets glancing back
    BuildLevel();
    auto* stone = Find<Ricolet::RockCollider>("Props/Rock/Collider");
    ASSERT_NE(stone, nullptr);
    // maxHealth 5: cracked after 2 hits, badly cracked after 4, broken by the 5th.
    const int looks[] = {0, 1, 1, 2};
    for (int hit = 1; hit <= 5; ++hit) {
        Shoot({0, 0.5f}, {1, 0});
        Frames(40);
        if (hit < 5) {
            EXPECT_EQ(stone->shownSprite, looks[hit - 1]) << "hit " << hit;
            EXPECT_TRUE(Object("Props/Rock")->activeSelf()) << "hit " << hit;
        }
    }
    EXPECT_FALSE(Object("Props/Rock")->activeSelf());
    Shoot({-4, 0.5f}, {-1, 0});
    Frames(40);
    EXPECT_FALSE(Object("Props/Box")->activeSelf());
}

TEST_F(ChallengeOpponents, AWeightCrushesAHostageAndAnOpenLockLetsBulletsThrough) {
    AddHostage("Under", {0, 0});
    WeightRecord w;
    w.name = "Weight";
    w.position = {0, 4};
    w.lockPosition = {0, 2};
    w.jointDistance = 1.5f;
    level.weights.push_back(w);
    BuildLevel();
    auto* lock = Find<DumbbellLock>("Props/Weight/Lock");
    ASSERT_NE(lock, nullptr);
    Bullet* first = Shoot({-3, 6}, {1, 0});
    ASSERT_TRUE(RunUntil([&] { return !first->IsActive(); }, 1));
    EXPECT_FALSE(lock->isLook);
    ASSERT_TRUE(RunUntil([&] { return !Find<Ricolet::HostageController>("HostagesParent/Under")->isAlive; }, 3));
    EXPECT_TRUE(flow->isCompleting);
    EXPECT_FALSE(flow->wasWin);
    Bullet* second = Shoot({-3, 6}, {1, 0});
    Frames(40);
    EXPECT_TRUE(second->IsActive());
}

}  // namespace
