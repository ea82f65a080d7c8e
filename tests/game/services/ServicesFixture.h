#pragma once
// The services on their own objects in a headless engine, with the save data they read, a bare game
// controller and UI manager for the flags they look at, and the ad SDK faked at its boundary.
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>

#include "FakeAdNetwork.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PromoteAdManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessFixture.h"

class ServicesFixture : public testing_support::HeadlessFixture {
protected:
    using AdFormat = engine::AdFormat;

    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<FakeAdNetwork> sdk = std::make_shared<FakeAdNetwork>();
    GameDataManager* gameData = nullptr;
    RemoteConfigController* remote = nullptr;
    AdsManager* ads = nullptr;
    AdNetworkController* provider = nullptr;
    PromoteAdManager* standBy = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        log = std::make_unique<engine::LogCapture>();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        GameManager::onApplicationFocus.Clear();
        log.reset();
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    template <class T>
    T* Make(const char* name, engine::Transform* parent = nullptr) {
        return engine::CreateGameObject(name, parent)->AddComponent<T>();
    }

    // The save data, the remote rule and the ads manager with its chain, started as the boot starts them.
    // `arrange` runs before the start, with the objects made.
    // Without `startRemote`, the remote configuration is left for the analytics manager to start.
    void StartAds(bool haveAds = true, const std::function<void()>& arrange = {}, bool startRemote = true) {
        gameData = Make<GameDataManager>("GameDataManager");
        Make<GameController>("GameController");
        Make<UIManager>("UIManager");
        remote = Make<RemoteConfigController>("RemoteConfigController");
        ads = Make<AdsManager>("AdsManager");
        provider = Make<AdNetworkController>("AdNetworkController", &ads->transform());
        provider->network = sdk;
        standBy = Make<PromoteAdManager>("PromoteAdManager", &ads->transform());
        if (arrange) arrange();
        gameData->OnStart();
        gameData->data.haveAds = haveAds;
        if (startRemote) remote->OnStart();
        ads->OnStart();
    }

    // Seconds of real time in frames of a sixtieth.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Runs frames until `done` holds, letting worker threads get on between them; false when the
    // generous bound ran out first.
    bool FramesUntil(const std::function<bool()>& done, int bound = 20000) {
        for (int i = 0; i < bound && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
};
