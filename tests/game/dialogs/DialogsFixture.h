#pragma once
// The real game scene booted headless over a silent audio system (so the mixer is real), with the
// shipped data: the panels of the shop and the dialogs as the player meets them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SInt.h"
#include "game/economy/GoldManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelAbstract.h"
#include "tests/support/HeadlessFixture.h"

class DialogsFixture : public testing_support::HeadlessFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        HeadlessFixture::SetUp();
        SInt::SeedKeys(7);
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        engine::Application::RecordOpenedURLsForTests(true);
        log = std::make_unique<engine::LogCapture>();
    }

    void TearDown() override {
        if (engine) engine->scene().Clear();
        audio.reset();
        StopEngine();
        GoldManager::onAddGold.Clear();
        GoldManager::onUseGold.Clear();
        GameManager::onApplicationFocus.Clear();
        log.reset();
        engine::Application::RecordOpenedURLsForTests(false);
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    // The scene over a silent audio system; the boot runs at the first frame, then the home screen settles.
    void Boot() {
        StartEngine();
        audio = std::make_unique<engine::AudioSystem>(std::string("null"));
        engine->AddSystem(audio.get());
        const bool built = BuildGameScene(engine->scene(), {KORVANE_DATA_DIR});
        for (const engine::LogEntry& e : log->entries())
            if (!built && e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
        ASSERT_TRUE(built);
        Frames(2);
    }

    float Param(const char* name) {
        float db = 1234;
        EXPECT_TRUE(audio->mixer().GetFloat(name, &db)) << name;
        return db;
    }
    UIManager& UI() { return *UIManager::instance; }
    GameData& Data() { return GameDataManager::instance->data; }
    UIPanelAbstract* Top() { return UI().lastPanels.empty() ? nullptr : UI().lastPanels.back().get(); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    template <class W>
    static bool Shown(const W& weak) {
        return weak && weak->gameObject().activeInHierarchy();
    }
    // Taps the middle of an interface object, as a finger would.
    void TapOn(const engine::Component& c) {
        const auto* rect = c.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect && rect->canvas());
        const engine::Vector2 mid = rect->worldRect().center();
        Tap(rect->canvas()->WorldToScreen({mid.x, mid.y, 0}));
        Frames(2);
    }
    static bool ShownObject(const engine::Weak<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
};
