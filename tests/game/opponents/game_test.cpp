// The opponents inside the real game scene: its effect pools, bullet pool, hero and level flow.
#include "tests/game/core/GameSceneFixture.h"

#include "engine/physics/Physics.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/HostageController.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/player/PlayerController.h"
#include "game/presentation/EffectBlood.h"
#include "game/presentation/EffectManager.h"
#include "game/ui/UIPlayPanel.h"

namespace {

using engine::Vector2;

// Boots the complete game and adds a separate stage with its own ground far below the origin.
// Bullets, blood and panels come from the game's own singletons, so Boot has to run before any
// helper is used.
class InTheGame : public GameSceneFixture {
protected:
    engine::Transform* stage = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        Boot();
        stage = &engine->scene().CreateGameObject("Stage")->transform();
        engine::GameObject* ground = engine->scene().CreateGameObject("Ground", stage);
        ground->tag = "Ground";
        // The top of this ground lies at y = -50, the height at which the tests place their
        // figures.
        ground->transform().SetLocalPosition({0, -50.5f, 0});
        ground->AddComponent<engine::BoxCollider2D>(Vector2{60, 1});
    }
    Bullet* Shoot(Vector2 from, Vector2 dir, bool isPlayer, EnemyController* shooter = nullptr) {
        Bullet* b = IngredientManager::instance->GetBullet();
        b->Setup({from.x, from.y, 0}, {dir.x, dir.y, 0}, isPlayer, 1, shooter);
        b->Active();
        return b;
    }
    bool RunHeadShot(const EnemyController& enemy) {
        // Gives the bullet up to 30 frames, half a second, and stops as soon as the enemy is dead.
        for (int i = 0; i < 30 && enemy.isAlive; ++i) Frame();
        return !enemy.isAlive;
    }
    static EffectBlood* ActiveBlood() {
        // Returns the first active effect, skipping empty slots, or null when no blood is showing.
        for (const auto& blood : EffectManager::instance->effectBloods)
            if (blood && blood->IsActive()) return blood.get();
        return nullptr;
    }
};

TEST_F(InTheGame, BloodFollowsTheHeadOfAFlyingBody) {
    EnemyController* enemy = OpponentPrefabs::CreateEnemy(engine->scene(), stage, {0, -50}, dataFolder);
    enemy->maxHealth = 1;
    enemy->OnStart(nullptr);
    Frame();
    // The shot climbs 0.35 per unit: over the 2 units to the enemy it rises 0.7, from -49.2 to
    // -48.5, which is 1.5 above the ground and at head height.
    Shoot({-2, -49.2f}, Vector2{1, 0.35f}.normalized(), true);  // rising into the head
    ASSERT_TRUE(RunHeadShot(*enemy));
    EffectBlood* blood = ActiveBlood();
    ASSERT_NE(blood, nullptr);
    engine::Transform& head = enemy->headTrans->transform();
    // Taken as soon as the enemy is dead; the blood has to keep this distance in every later frame
    // while the head moves.
    const engine::Vector3 offset = blood->transform().position() - head.position();
    const engine::Vector3 start = head.position();
    for (int i = 0; i < 15; ++i) {
        Frame();
        const engine::Vector3 now = blood->transform().position() - head.position();
        EXPECT_NEAR(now.x, offset.x, 1e-3f);
        EXPECT_NEAR(now.y, offset.y, 1e-3f);
    }
    EXPECT_GT((head.position() - start).x, 0.1f);  // the body did fly
    Frames(20);  // past half a second of game time
    EXPECT_FALSE(blood->IsActive());
}

TEST_F(InTheGame, AKilledHostageLosesTheLevel) {
    // A running level is needed here, since the loss is read from the gameplay controller as well
    // as from the hero.
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    Controller().StartPlay();
    Frame();
    HostageController* hostage = OpponentPrefabs::CreateHostage(engine->scene(), stage, {5, -50}, dataFolder);
    EnemyController* enemy = OpponentPrefabs::CreateEnemy(engine->scene(), stage, {0, -50}, dataFolder);
    enemy->OnStart(nullptr);
    hostage->OnStart();
    Frame();
    // An enemy bullet, fired 1.2 above the ground from in front of its shooter towards the hostage
    // 4 units further on.
    Shoot({1, -48.8f}, {1, 0}, false, enemy);
    for (int i = 0; i < 30 && hostage->isAlive; ++i) Frame();
    EXPECT_FALSE(hostage->isAlive);
    EXPECT_TRUE(PlayerController::instance->wasKillHostage);
    EXPECT_TRUE(GameplayController::instance->isCompleting);
}

TEST_F(InTheGame, TheBossBarShowsTheHealthLeft) {
    EnemyController* boss = OpponentPrefabs::CreateBoss(engine->scene(), stage, {0, -50}, dataFolder, true);
    boss->maxHealth = 10;
    boss->OnStart(nullptr);
    Frame();
    boss->TakeDamage({0, -49, 0}, {1, 0}, 3, false);
    // 3 of 10 health are gone, so the bar heads for 7 / 10. The target is set within the hit
    // itself, with no frame needed.
    EXPECT_FLOAT_EQ(UIPlayPanel::instance->targetFill, 0.7f);
    EXPECT_TRUE(boss->isAlive);
}

}  // namespace
