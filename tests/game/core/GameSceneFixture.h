#pragma once
// Boots the real game scene headless on the shared fixture: the scene built from data/, a fixed
// calendar clock and seeded protected integers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SInt.h"
#include "game/economy/GoldManager.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/challenge/LevelFile.h"
#include "game/challenge/LevelManager.h"
#include "game/challenge/LevelMap.h"
#include "game/scene/GameScene.h"
#include "tests/support/HeadlessFixture.h"

class GameSceneFixture : public testing_support::HeadlessFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    std::filesystem::path dataFolder = KORVANE_DATA_DIR;
    // The shipped main-mode levels instead of the empty templates below.
    bool shippedLevels = false;

    void SetUp() override {
        HeadlessFixture::SetUp();
        SInt::SeedKeys(7);
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        log = std::make_unique<engine::LogCapture>();
    }

    void TearDown() override {
        Shutdown();
        log.reset();
        engine::Files::SimulateWriteFailure(false);
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    // Builds the scene with `levels` main-mode and `challengeLevels` challenge templates; the boot
    // runs at the first frame.
    void Build(int levels = 45, int challengeLevels = 40) {
        StartEngine();
        GameSceneOptions options{dataFolder};
        options.loadLevels = shippedLevels;
        ASSERT_TRUE(BuildGameScene(engine->scene(), options));
        if (!shippedLevels) AddLevelTemplates(levels);
        AddTemplates(Ricolet::LevelManager::instance->levelsParent, challengeLevels);
    }
    void Boot(int levels = 45, int challengeLevels = 40) {
        Build(levels, challengeLevels);
        Frame();
    }
    // The app closes: the scene goes, the preference store is written out and forgotten.
    void Shutdown() {
        StopEngine();
        GoldManager::onAddGold.Clear();
        GoldManager::onUseGold.Clear();
        GameManager::onApplicationFocus.Clear();
    }
    void Restart(int levels = 45, int challengeLevels = 40) {
        Shutdown();
        Boot(levels, challengeLevels);
    }

    std::filesystem::path SavePath() const { return folder / "GameData.bin"; }
    GameData& Data() { return GameDataManager::instance->data; }
    GameController& Controller() { return *GameController::instance; }

private:
    // Main-mode templates that build into a copy with nothing on the way: no triggers, and the shop
    // and end positions out of the hero's reach.
    void AddLevelTemplates(int count) {
        auto record = std::make_shared<LevelRecord>();
        record->shopPosition.position = {10000, 0};
        record->endPosition.position = {10001, 0};
        engine::Transform& parent = LevelManager::instance->levelsParent->transform();
        for (int i = 0; i < count; ++i)
            engine->scene().CreateGameObject("Level_" + std::to_string(i), &parent)->AddComponent<LevelMap>()->record =
                record;
    }

protected:
    // Challenge templates of a bare screen: the hero on a ground and nobody else, enough for the
    // catalogue to count and a level copy to be built.
    void AddTemplates(const engine::Weak<engine::GameObject>& parent, int count) {
        auto record = std::make_shared<Ricolet::LevelRecord>();
        record->playerPos = {-3, 0};
        GeometryRecord ground;
        ground.name = "Ground";
        ground.position = {0, -2};
        ground.size = {16, 4};
        record->grounds.push_back(ground);
        for (int i = 0; i < count; ++i)
            engine->scene().CreateGameObject("Level_" + std::to_string(i), &parent->transform())
                ->AddComponent<Ricolet::LevelMap>()->record = record;
    }
};
