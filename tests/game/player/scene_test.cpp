// The hero in the real game scene: built from data/, booted, a shipped level created and played.
#include "engine/core/DateTime.h"
#include "game/core/GameController.h"
#include "game/core/SInt.h"
#include "game/scene/GameScene.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/LevelMap.h"
#include "game/opponents/HostageController.h"
#include "game/ui/UIManager.h"
#include "tests/game/player/HeroFixture.h"

// Plays shipped levels in the full game scene, with the hero, the panels and the level flow wired
// together as in the game. SetUp fixes the keys and the clock before the engine starts, builds the
// scene from the data folder and spends one frame on booting. The tests then create a level
// through the game's controllers and reach the hero and his parts through their singletons. Where
// he has to run, the home panel's play button or StartMove sets him going, and frames are stepped
// until something happens or a limit is reached.
class HeroSceneTest : public testing_support::HeadlessFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    void SetUp() override {
        HeadlessFixture::SetUp();
        SInt::SeedKeys(7);
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        // Capturing starts before the engine and ends after it has stopped, so its start and
        // shutdown are covered too.
        log = std::make_unique<engine::LogCapture>();
        StartEngine();
        BuildGameScene(engine->scene(), GameSceneOptions{KORVANE_DATA_DIR});
        Frame();  // the boot
    }
    void TearDown() override {
        StopEngine();
        log.reset();
        // The clock is shared by the whole process; left fixed, it would reach into the tests that
        // follow.
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }
};

TEST_F(HeroSceneTest, TheHeroRunsTakesAnActionAimsAndFires) {
    PlayerController* hero = PlayerController::instance.get();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(GameController::instance->CreateLevel_Korvane(0, true));
    Frame();
    EXPECT_TRUE(hero->IsActive());
    const float startX = hero->transform().position().x;
    UIManager::instance->OnHomePlayBtClk();  // the home panel's play button: the HUD opens, the run starts
    bool aimed = false;
    ActionTrigger* taken = nullptr;
    // At most 15 s of play. The first action he takes is remembered, since another may have
    // replaced it by the time an aim window opens.
    for (int i = 0; i < 900 && !aimed; ++i) {
        Frame();
        if (!taken) taken = hero->currentAction.get();
        aimed = PlayerAimController::instance->isAiming;
    }
    EXPECT_GT(hero->transform().position().x, startX + 1) << "he ran";
    ASSERT_NE(taken, nullptr) << "and took an action";
    // Fatal, because a press outside an aim window fires nothing and the checks below would fail
    // for the wrong reason.
    ASSERT_TRUE(aimed);
    EXPECT_GE(PlayerAimController::instance->aimLineRenderer->positionCount(), 2);
    // A tap anywhere on the play screen (away from its buttons) is a shot.
    const int ammo = hero->GetAmmoLeft();
    Press({270, 400});
    Frame();
    EXPECT_TRUE(hero->playerFire->isHoldFire);
    Release({270, 400});
    Frame();
    EXPECT_FALSE(hero->playerFire->isHoldFire);
    EXPECT_EQ(hero->GetAmmoLeft(), ammo - 1);
    bool flying = false;
    // The list can hold empty entries and inactive bullets, and isPlayerBullet leaves out those
    // the hero did not fire.
    for (const auto& b : IngredientManager::instance->bullets) flying = flying || (b && b->IsActive() && b->isPlayerBullet);
    EXPECT_TRUE(flying);
}

TEST_F(HeroSceneTest, ALevelBuiltAtACheckpointPutsTheHeroAtItsSpawnPointAndLightsIt) {
    PlayerController* hero = PlayerController::instance.get();
    ASSERT_TRUE(GameplayController::instance->CreateLevel(0, 1, ShopType::None));
    LevelMap* map = GameplayController::instance->GetLevelMap();
    ASSERT_NE(map, nullptr);
    CheckpointTrigger* checkpoint = map->GetCheckpointTrigger(1);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_TRUE(checkpoint->wasCheckPoint);
    const engine::Vector2 spawn = checkpoint->GetSpawmPosition();
    // No frame has passed since the level was created, so this measures where he was put, before
    // gravity or running could move him.
    EXPECT_NEAR(hero->transform().position().x, spawn.x, 1e-4f);
    EXPECT_NEAR(hero->transform().position().y, spawn.y, 1e-4f);
    EXPECT_TRUE(hero->isAlive);
    EXPECT_FALSE(hero->canTrigger) << "standing until the run starts";
    EXPECT_EQ(hero->GetAmmoLeft(), hero->GetAmmoTotal()) << "a full magazine";
}

// Characters' solid bodies stand on the ground and props, not on one another: the hero running, or
// following a path, through the place of a standing enemy or hostage leaves it where it stood.
TEST_F(HeroSceneTest, TheHeroPassesThroughAStandingFigureWithoutMovingIt) {
    struct Case {
        const char* figure;
        int levelIndex;
        bool hostage;  // else the first enemy of the level's first action
        bool onAPath;
    };
    for (const Case& c : {Case{"enemy", 0, false, false}, Case{"enemy", 0, false, true}, Case{"hostage", 4, true, false},
                          Case{"hostage", 4, true, true}}) {
        SCOPED_TRACE(std::string(c.figure) + (c.onAPath ? ", the hero following a path" : ", the hero running"));
        PlayerController* hero = PlayerController::instance.get();
        ASSERT_TRUE(GameController::instance->CreateLevel_Korvane(c.levelIndex, true));
        Frame();
        UIManager::instance->OnHomePlayBtClk();
        LevelMap* map = GameplayController::instance->GetLevelMap();
        ASSERT_NE(map, nullptr);
        ASSERT_FALSE(map->actionTriggers.empty());
        ActionTrigger* trigger = map->actionTriggers.front().get();
        // Points at the live transform, read again at the end, while stood below is a copy of
        // where the figure was before he came.
        engine::Transform* figure = nullptr;
        if (c.hostage) {
            ASSERT_FALSE(trigger->hostages.empty());
            figure = &trigger->hostages.front()->transform();
        } else {
            ASSERT_FALSE(trigger->enemies.empty());
            figure = &trigger->enemies.front()->transform();
        }
        Frames(60);  // everyone settles on the ground
        const engine::Vector2 stood = figure->position();
        const engine::Vector2 from = hero->transform().position();
        // He must start well short of the figure, or he could be past it without ever having
        // touched its place.
        ASSERT_LT(from.x, stood.x - 2) << "the hero starts left of the figure";

        if (c.onAPath) {
            hero->canTrigger = false;  // no action stops him on the way
            // The first point lies inside the figure's place, 0.3 above its position, and the
            // second 2 units beyond it. The loop below stops at 1.5 beyond, before the path is
            // finished.
            hero->playerMovement->PlayAction({{stood.x, stood.y + 0.3f}, {stood.x + 2, from.y}}, 4);
        } else {
            hero->StartMove();
            // Has to follow StartMove: canTrigger is off while he stands and comes on with the
            // run, so clearing it earlier would be undone.
            hero->canTrigger = false;
        }
        // Ten seconds at most. The default run speed of 3 covers 30 units in that time, so a hero
        // held up by the figure shows as a failure below and not as an endless loop.
        for (int i = 0; i < 600 && hero->transform().position().x < stood.x + 1.5f; ++i) Frame();
        EXPECT_GT(hero->transform().position().x, stood.x + 1.5f) << "he got past";
        // Gives a push received in passing time to show as a displacement.
        Frames(10);
        EXPECT_NEAR(figure->position().x, stood.x, 0.01f);
        EXPECT_NEAR(figure->position().y, stood.y, 0.01f);
        GameController::instance->ClearLevel_Korvane();
        Frame();
    }
}
