#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"
#include "LevelFiles.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/EndPosTrigger.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/ShopPosTrigger.h"
#include "game/presentation/AudioManager.h"

namespace {

// The shipped levels in a catalogue, and a copy of one built as the gameplay controller builds it.
class LevelBuild : public testing_support::HeadlessFixture {
protected:
    LevelManager* manager = nullptr;
    engine::GameObject* play = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        engine::Scene& scene = engine->scene();
        scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        manager = scene.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        engine::GameObject* levels = scene.CreateGameObject("Levels", &manager->transform());
        levels->SetActive(false);
        manager->levelsParent = levels;
        play = scene.CreateGameObject("Play");
    }

    LevelMap* Load(const std::filesystem::path& dataFolder, int index, ShopType shop) {
        EXPECT_TRUE(manager->LoadLevels(dataFolder));
        manager->OnStart();
        LevelMap* map = manager->CreateLevelCopy(index, &play->transform());
        if (map) map->OnCreate(shop);
        return map;
    }

    // A kinematic hero body tagged "Player", started away from everything.
    engine::GameObject* Hero() {
        engine::GameObject* hero = engine->scene().CreateGameObject("Player");
        hero->tag = "Player";
        hero->transform().SetPosition({-50, 50, 0});
        hero->AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Kinematic);
        hero->AddComponent<engine::BoxCollider2D>(engine::Vector2{0.6f, 1.8f});
        Frame();
        return hero;
    }
    void MoveTo(engine::GameObject& hero, engine::Vector2 p) {
        hero.transform().SetPosition({p.x, p.y, 0});
        Frame();
    }
};

TEST_F(LevelBuild, FindsItsPartsByNameWithRealColliders) {
    LevelMap* map = Load(KORVANE_DATA_DIR, 1, ShopType::None);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->bGEffect, BGEffect::Rain);
    EXPECT_EQ(map->GetStartPosition(), (engine::Vector2{0, 0.5f}));
    ASSERT_EQ(map->actionTriggers.size(), 2u);
    engine::GameObject* action = map->FindActionTrigger("Action1");
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->transform().position().x, 30);
    EXPECT_EQ(map->record->FindActionTrigger(action->name)->actionType, ActionType::Reload);
    EXPECT_NE(action->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(action->GetComponent<engine::BoxCollider2D>()->isTrigger());
    EXPECT_NE(map->FindActionTrigger("Action0")->transform().Find("Enemies/Enemy1"), nullptr);
    EXPECT_EQ(map->FindActionTrigger("Nope"), nullptr);

    // Ground and metal are solid, tagged and layered; a ray down from above the level finds the ground.
    engine::Transform* grounds = &map->groundsParent->transform();
    EXPECT_EQ(grounds->Find("MetalCeiling0")->gameObject().tag, "Metal");
    EXPECT_NE(grounds->Find("MetalCeiling0")->gameObject().GetComponent<engine::EdgeCollider2D>(), nullptr);
    EXPECT_NE(grounds->Find("Ramp0")->gameObject().GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(grounds->Find("Ground0")->gameObject().layer(), 8);
    EXPECT_FALSE(grounds->Find("Ground0")->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger());
    Frame();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({5, 3}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().tag, "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-3);

    EXPECT_EQ(map->GetMaxCamPostion(), nullptr);  // unlimited
    EXPECT_EQ(map->GetBoss(), nullptr);
}

TEST_F(LevelBuild, CheckpointsSpawnAndLightUpOnce) {
    LevelMap* map = Load(KORVANE_DATA_DIR, 0, ShopType::None);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetCheckPointTriggersCount(), 2);
    CheckpointTrigger* second = map->GetCheckpointTrigger(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->checkpointIndex, 1);
    EXPECT_FLOAT_EQ(second->GetPosX(), 40);
    EXPECT_EQ(second->GetSpawmPosition(), (engine::Vector2{40.5f, 0.5f}));
    EXPECT_FALSE(second->light->activeSelf());
    EXPECT_EQ(map->GetCheckpointTrigger(-1), nullptr);
    EXPECT_EQ(map->GetCheckpointTrigger(2), nullptr);

    int reached = 0;
    const auto token = CheckpointTrigger::onCheckpointReached.Add([&](CheckpointTrigger& c) {
        EXPECT_EQ(&c, second);
        ++reached;
    });
    engine::GameObject* hero = Hero();
    MoveTo(*hero, {40, 1});
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(second->wasCheckPoint);
    EXPECT_TRUE(second->light->activeSelf());
    ASSERT_EQ(AudioManager::instance->playedClips.size(), 1u);
    EXPECT_EQ(AudioManager::instance->playedClips[0].clipName, ClipName::Checkpoint);
    EXPECT_FLOAT_EQ(AudioManager::instance->playedClips[0].volume, 1);

    MoveTo(*hero, {30, 1});
    MoveTo(*hero, {40, 1});  // entering again: reached once per copy
    EXPECT_EQ(reached, 1);

    // Something that is not the hero does not count.
    hero->tag = "Enemy";
    MoveTo(*hero, {20, 1});
    EXPECT_FALSE(map->GetCheckpointTrigger(0)->wasCheckPoint);
    CheckpointTrigger::onCheckpointReached.Remove(token);
}

TEST_F(LevelBuild, ARestartDeactivatesOnlyTheTriggersLeftOfTheCheckpoint) {
    LevelFiles files("restart");
    nlohmann::json level = LevelFiles::Minimal();
    level["ActionTriggers"] = nlohmann::json::parse(R"([
        { "name": "Before", "position": [4, 1], "Enemies": [ { "name": "E0", "position": [3, 0] },
                                                             { "name": "E1", "position": [4, 0] } ] },
        { "name": "Level",  "position": [12, 1], "Enemies": [ { "name": "E2", "position": [3, 0] } ] },
        { "name": "After",  "position": [16, 1] } ])");
    level["CheckpointTriggers"] = nlohmann::json::parse(R"([
        { "name": "C0", "position": [2, 1] }, { "name": "C1", "position": [12, 1] } ])");
    files.Write("000.json", level);
    LevelMap* map = Load(files.folder, 0, ShopType::None);
    ASSERT_NE(map, nullptr);

    EXPECT_EQ(map->DeactiveActionTriggerBeforeCheckPoint(1), 2);  // the enemies credited as killed
    EXPECT_FALSE(map->FindActionTrigger("Before")->activeSelf());
    EXPECT_TRUE(map->FindActionTrigger("Level")->activeSelf());  // at the same x: stays
    EXPECT_TRUE(map->FindActionTrigger("After")->activeSelf());
    EXPECT_EQ(map->DeactiveActionTriggerBeforeCheckPoint(1), 0);  // nothing twice
    EXPECT_EQ(map->DeactiveActionTriggerBeforeCheckPoint(9), 0);
}

TEST_F(LevelBuild, TheShopShowsTheDecorationOfItsType) {
    struct Case {
        ShopType type;
        bool lucky, gun;
    };
    ASSERT_TRUE(manager->LoadLevels(KORVANE_DATA_DIR));
    manager->OnStart();
    for (const Case& c : {Case{ShopType::None, false, false}, Case{ShopType::Lucky, true, false},
                          Case{ShopType::Weapon, false, true}}) {
        LevelMap* map = manager->CreateLevelCopy(0, &play->transform());
        ASSERT_NE(map, nullptr);
        map->OnCreate(c.type);
        ASSERT_NE(map->shopPosTrigger.get(), nullptr);
        EXPECT_EQ(map->shopPosTrigger->shopType, c.type);
        EXPECT_EQ(map->shopPosTrigger->luckyShop->activeSelf(), c.lucky);
        EXPECT_EQ(map->shopPosTrigger->gunShop->activeSelf(), c.gun);
        engine->scene().Destroy(&map->gameObject());
        Frame();
    }
}

TEST_F(LevelBuild, TheHeroReachingShopAndEndIsReported) {
    LevelMap* map = Load(KORVANE_DATA_DIR, 0, ShopType::Lucky);
    ASSERT_NE(map, nullptr);
    std::vector<std::string> reports;
    const auto shop = ShopPosTrigger::onShopReached.Add([&](engine::Transform* target) {
        EXPECT_EQ(target, map->shopPosTrigger->targetCameraFollow);
        reports.push_back("shop");
    });
    const auto end = EndPosTrigger::onEndReached.Add([&] { reports.push_back("end"); });
    engine::GameObject* hero = Hero();
    MoveTo(*hero, {58, 1});
    MoveTo(*hero, {66, 1});
    EXPECT_EQ(reports, (std::vector<std::string>{"shop", "end"}));
    EXPECT_EQ(map->shopPosTrigger->targetCameraFollow->position().x, 61);
    ShopPosTrigger::onShopReached.Remove(shop);
    EndPosTrigger::onEndReached.Remove(end);
}

TEST_F(LevelBuild, ABossLevelFindsItsBossOrSaysItHasNone) {
    LevelFiles files("boss");
    nlohmann::json boss = LevelFiles::Minimal(0);
    boss["isBoss"] = true;
    boss["Boss"] = nlohmann::json::parse(R"({"name": "Boss", "position": [18, 0], "maxHealth": 40, "skin": "b02",
                                             "bossAimAndFireTimes": [{"bossFireTime": {"fireTimes": [1, 2]}}]})");
    nlohmann::json none = LevelFiles::Minimal(1);
    none["isBoss"] = true;
    files.Write("000.json", boss);
    files.Write("001.json", none);
    LevelMap* map = Load(files.folder, 0, ShopType::None);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetBoss(), nullptr);
    EXPECT_TRUE(map->GetBoss()->isBoss);
    EXPECT_EQ(map->GetBoss()->GetMaxHealth(), 40);
    EXPECT_FLOAT_EQ(map->GetBossTrans()->position().x, 18);

    LevelMap* without = manager->CreateLevelCopy(1, &play->transform());
    ASSERT_NE(without, nullptr);
    engine::LogCapture log;
    without->OnCreate(ShopType::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boss == null"));
    EXPECT_EQ(without->GetBoss(), nullptr);
}

}  // namespace
