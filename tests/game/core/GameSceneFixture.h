#pragma once
// Boots the real game scene headless: a fresh engine, the scene built from data/, a temporary data
// folder of its own, a seeded random source, a fixed clock and fixed frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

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
#include "game/levelflow/LevelManager.h"
#include "game/challenge/LevelManager.h"
#include "game/scene/GameScene.h"

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    std::filesystem::path folder;  // the persistent data folder of this test
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    std::filesystem::path dataFolder = KORVANE_DATA_DIR;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder = std::filesystem::temp_directory_path() / ("korvane-gamecore-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath(folder);
        engine::Random::InitState(7);
        SInt::SeedKeys(7);
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        log = std::make_unique<engine::LogCapture>();
    }

    void TearDown() override {
        Shutdown();
        log.reset();
        engine::Files::SimulateWriteFailure(false);
        engine::DateTime::ResetClockForTests();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(folder);
    }

    // Builds the scene with `levels` main-mode and `challengeLevels` challenge templates; the boot
    // runs at the first frame.
    void Build(int levels = 45, int challengeLevels = 40) {
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(BuildGameScene(engine->scene(), {dataFolder}));
        AddTemplates(LevelManager::instance->levelsParent, levels);
        AddTemplates(Ricolet::LevelManager::instance->levelsParent, challengeLevels);
    }
    void Boot(int levels = 45, int challengeLevels = 40) {
        Build(levels, challengeLevels);
        Frame();
    }
    // The app closes: the scene goes, the preference store is written out and forgotten.
    void Shutdown() {
        engine.reset();
        engine::PlayerPrefs::Close();
        GoldManager::onAddGold.Clear();
        GoldManager::onUseGold.Clear();
        GameManager::onApplicationFocus.Clear();
    }
    void Restart(int levels = 45, int challengeLevels = 40) {
        Shutdown();
        Boot(levels, challengeLevels);
    }

    void Frame(double seconds = kFrame) { engine->Frame(seconds); }
    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::filesystem::path SavePath() const { return folder / "GameData.bin"; }
    GameData& Data() { return GameDataManager::instance->data; }
    GameController& Controller() { return *GameController::instance; }

private:
    void AddTemplates(const engine::Weak<engine::GameObject>& parent, int count) {
        for (int i = 0; i < count; ++i) engine->scene().CreateGameObject("Level_" + std::to_string(i), &parent->transform());
    }
};
