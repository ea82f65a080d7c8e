// What the bot reads from a shot: it follows the line through the level as a bullet would - through
// enemies, off metal, into the ground - and fires only when that pays and spares every hostage.
#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/HostageController.h"
#include "game/opponents/OpponentPrefabs.h"

namespace {

class ShotReading : public testing_support::HeadlessFixture {
protected:
    AutoPlayer* bot = nullptr;
    EnemyController* enemy = nullptr;
    const engine::Vector2 muzzle{0, 1.3f};

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        Solid("Ground", "Ground", {0, -5}, {60, 10});
        bot = engine->scene().CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
        // The enemy 5 units ahead, feet on the ground.
        enemy = OpponentPrefabs::CreateEnemy(engine->scene(), nullptr, {5, 0}, KORVANE_DATA_DIR, true);
        ASSERT_NE(enemy, nullptr);
    }

    engine::GameObject* Solid(const char* name, const char* tag, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* go = engine->scene().CreateGameObject(name);
        go->tag = tag;
        go->transform().SetPosition({centre.x, centre.y, 0});
        go->AddComponent<engine::BoxCollider2D>(size);
        return go;
    }

    bool Pays(engine::Vector2 direction) {
        Frame();  // the colliders take their places
        return bot->ShotPays(muzzle, direction);
    }
};

TEST_F(ShotReading, AStraightShotAtALiveEnemyPays) {
    EXPECT_TRUE(Pays({1, -0.05f}));
    EXPECT_FALSE(Pays({1, 0.6f}));  // over his head
    enemy->isAlive = false;
    EXPECT_FALSE(Pays({1, -0.05f}));  // nobody to kill
}

TEST_F(ShotReading, AHostageAnywhereOnTheShotForbidsIt) {
    // Bullets fly on through enemies: the hostage behind him would be hit.
    ASSERT_NE(OpponentPrefabs::CreateHostage(engine->scene(), nullptr, {7, 0}, KORVANE_DATA_DIR), nullptr);
    EXPECT_FALSE(Pays({1, -0.05f}));
    // A steeper shot goes into the ground between them.
    EXPECT_TRUE(Pays({1, -0.24f}));
}

TEST_F(ShotReading, GroundStopsTheShotAndMetalSendsItOn) {
    Solid("Wall", "Ground", {3, 1.5f}, {0.4f, 3});
    EXPECT_FALSE(Pays({1, -0.05f}));  // into the wall
    // A steel ceiling at y 6 sends a steep shot down behind the wall: aim at the enemy's mirror image.
    Solid("Ceiling", "Metal", {3, 6.25f}, {10, 0.5f});
    const engine::Vector2 mirrored{5, 12 - 0.8f};
    EXPECT_TRUE(Pays({mirrored.x - muzzle.x, mirrored.y - muzzle.y}));
}

TEST_F(ShotReading, ARemovalZoneEndsTheShot) {
    engine::GameObject* zone = Solid("Backstop", "DeactiveZone", {3, 5}, {0.4f, 16});
    zone->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    EXPECT_FALSE(Pays({1, -0.05f}));
}

}  // namespace
