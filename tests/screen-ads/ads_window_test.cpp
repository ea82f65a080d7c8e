// The ad flows as a player meets them in the window build: the real game scene drawn in an SDL window
// (under Xvfb), the desktop house-ad network with its overlay, and taps at the places on the screen
// where the buttons are drawn, routed by the interface's event system. Time is a fixed frame, and the
// network's notices are awaited after each frame, so a run repeats exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataFile.h"
#include "game/levelflow/GameplayController.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/flow/FlowFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr float kRewardSeconds = 2;
constexpr float kCloseDelay = 1;

engine::Transform* FindIn(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindIn(*child, name)) return found;
    }
    return nullptr;
}

class AdsInAWindow : public GameSceneFixture {
protected:
    std::shared_ptr<engine::HouseAdNetwork> house;
    engine::Transform* overlay = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        if (!getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run, Debian package xvfb)";
        dataFolder = ShortAdsData();
    }

    // The shipped data with the ads' countdown and close delay shortened in the services settings,
    // and answers without latency.
    fs::path ShortAdsData() {
        const fs::path shipped = KORVANE_DATA_DIR, copy = folder / "data";
        fs::create_directories(copy);
        for (const fs::directory_entry& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "services.json") fs::create_directory_symlink(e.path(), copy / e.path().filename());
        std::ifstream in(shipped / "services.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        nlohmann::json& houseAds = settings["Ads"]["houseAds"];
        houseAds["rewardSeconds"] = kRewardSeconds;
        houseAds["closeDelay"] = kCloseDelay;
        houseAds["latency"] = 0;
        std::ofstream(copy / "services.json") << settings.dump(2);
        return copy;
    }

    // The scene in a real window, with `levels` as the main-mode catalogue.
    void BootInWindow(std::vector<LevelRecord> levels) {
        StartEngine();
        render.reset();
        engine::RenderSystem::Settings s;
        s.backend = engine::RenderSystem::Backend::Window;
        s.vsync = false;
        s.software = true;
        render = std::make_unique<engine::RenderSystem>(s);
        ASSERT_EQ(render->backend(), engine::RenderSystem::Backend::Window) << render->windowError();
        engine->AddSystem(render.get());

        GameSceneOptions options{dataFolder};
        options.loadLevels = false;
        ASSERT_TRUE(BuildGameScene(engine->scene(), options));
        AddTemplates(Ricolet::LevelManager::instance->levelsParent, 40);
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i].levelIndex = static_cast<int>(i);
            levels[i].dataFolder = dataFolder;
            LevelFile::Build(std::make_shared<const LevelRecord>(std::move(levels[i])), engine->scene(),
                             &LevelManager::instance->levelsParent->transform());
        }
        auto* provider = dynamic_cast<AdNetworkController*>(
            AdsManager::instance->transform().Find("AdNetworkController")->gameObject().GetComponent<IAdController>());
        ASSERT_TRUE(provider);
        house = std::dynamic_pointer_cast<engine::HouseAdNetwork>(provider->network);
        ASSERT_TRUE(house);
        for (engine::Transform* root : engine->scene().roots())
            if (root->gameObject().name == "HouseAdOverlay") overlay = root;
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(RunUntil([] {
            const AdsManager& ads = *AdsManager::instance;
            return AnalyticsManager::servicesReady && ads.currentAdControllerReward &&
                   ads.currentAdControllerInterstitial && !GameController::instance->isBusy();
        }));
    }

    // One frame of the window build: its events, the frame, the picture shown; then whatever the ad
    // network has due is delivered before the next one.
    void Step() {
        render->PollEvents();
        engine->Frame(kFrame);
        render->Present();
        house->WaitIdle();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // A finger on the middle of the button as it is drawn, lifted on the next frame.
    void TapOn(engine::Transform* button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        const engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject());
        const engine::Rect box = rect->worldRect();
        const engine::Vector2 at =
            rect->canvas()->rootCanvas().WorldToScreen({box.x + box.width / 2, box.y + box.height / 2, 0});
        ASSERT_TRUE(rect->ContainsScreenPoint(at));
        engine->PushEvent(engine::PlatformEvent::Down(at));
        Step();
        engine->PushEvent(engine::PlatformEvent::Up(at));
        Step();
    }
    engine::Transform* Button(engine::Component& panel, std::string_view name) {
        return FindIn(panel.transform(), name);
    }

    engine::GameObject& Full() const { return overlay->Find("FullScreen")->gameObject(); }
    engine::Transform* CloseButton() const { return overlay->Find("FullScreen/CloseButton"); }
    std::string Countdown() const {
        return overlay->Find("FullScreen/Countdown")->gameObject().GetComponent<engine::Text>()->text;
    }

    // The frame on screen, written and read back.
    screen::Picture Shot(const std::string& name) {
        const fs::path file = fs::path(SCREEN_OUT) / name;
        EXPECT_TRUE(render->SaveScreenshot(file));
        std::string error;
        screen::Picture pic = screen::Load(file, error);
        EXPECT_EQ(pic.width, render->width()) << file << ": " << error;
        return pic;
    }
    // Share of the middle of the screen in the full-screen ad's own background colour.
    float FullScreenShare(const screen::Picture& pic) const {
        const engine::HouseAdNetwork::Screen s = house->Snapshot();
        if (!s.creative || pic.width == 0) return 0;
        const int r = (s.creative->background >> 16) & 0xff, g = (s.creative->background >> 8) & 0xff,
                  b = s.creative->background & 0xff;
        return pic.Share(0, pic.height / 3, pic.width, pic.height / 2, [&](screen::Picture::Pixel p) {
            return std::abs(p.r - r) < 12 && std::abs(p.g - g) < 12 && std::abs(p.b - b) < 12;
        });
    }
};

// Flat ground from x = -20 to 180 and the end a few steps ahead of the hero: a level won by running.
LevelRecord ShortRun() {
    LevelRecord r = FlowFixture::Level();
    r.file = "short.json";
    r.endPosition.position = {5, 1};
    return r;
}

// The hero runs into an enemy who aims back at him and fires half a second into the action.
LevelRecord Duel() {
    LevelRecord r = ShortRun();
    r.file = "duel.json";
    r.endPosition.position = {14, 1};
    ActionTriggerRecord a;
    a.name = "Duel";
    a.position = {3, 1};
    a.size = {0.5f, 4};
    a.durationDone = true;
    a.actionDuration = 2.5f;
    AnimTime stand;
    stand.shootAnim = true;
    a.actionAnimTimes = {stand};
    EnemyRecord enemy;
    enemy.name = "Enemy";
    enemy.position = {8, 0};
    enemy.isFlip = true;
    AimTime aim;
    aim.startTime = 0;
    aim.endTime = 3;
    aim.startAngle = 180;
    enemy.aimTimes = {aim};
    enemy.enemyFireTime.fireTimes = {0.5f};
    a.enemies = {enemy};
    r.actionTriggers = {a};
    return r;
}

}  // namespace

TEST_F(AdsInAWindow, TheLosePanelsSkipShowsTheRewardedAdCountsDownPaysTheSkipAndSaves) {
    BootInWindow({Duel(), ShortRun()});
    if (HasFatalFailure()) return;
    TapOn(Button(*UIHomePanel::instance, "PlayButton"));
    ASSERT_TRUE(GameplayController::instance->isPlaying);
    UILoseGamePanel& lose = *UILoseGamePanel::instance;
    ASSERT_TRUE(RunUntil([&] { return lose.gameObject().activeInHierarchy() && !Controller().isBusy(); }, 3000));
    RunFrames(30);  // the panel has popped in
    const int level = Data().levelIndex;

    TapOn(Button(lose, "SkipButton"));
    ASSERT_TRUE(Full().activeSelf());
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    EXPECT_GT(FullScreenShare(Shot("rewarded.png")), 0.5f);
    EXPECT_EQ(Data().levelIndex, level);  // nothing before the end of the countdown

    RunFrames(static_cast<int>(kRewardSeconds * 60) - 6);
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_EQ(Data().levelIndex, level);
    ASSERT_TRUE(RunUntil([&] { return Data().levelIndex != level; }, 30));
    EXPECT_EQ(Data().levelIndex, level + 1);
    EXPECT_EQ(Countdown(), "Reward earned!");
    const GameDataFile::LoadResult saved = GameDataFile::Load(SavePath());
    ASSERT_EQ(saved.outcome, GameDataFile::LoadOutcome::Loaded);
    EXPECT_EQ(saved.data.levelIndex, level + 1);

    TapOn(CloseButton());
    EXPECT_FALSE(Full().activeSelf());
    EXPECT_TRUE(UIHomePanel::instance->gameObject().activeInHierarchy());
    EXPECT_LT(FullScreenShare(Shot("after-rewarded.png")), 0.1f);
}

TEST_F(AdsInAWindow, TheWayHomeFromTheWinPanelShowsAnInterstitialAndTheHomeScreenOnlyAfterItsClose) {
    // The pacing the remote configuration would have written: an interstitial from the first level on,
    // after any number of games and seconds; the end panels themselves stay free of one.
    engine::PlayerPrefs::SetString("AdSetting_level", "1,20,50,100");
    engine::PlayerPrefs::SetString("AdSetting_play", "0,5,4,4");
    engine::PlayerPrefs::SetString("AdSetting_time_normal", "0,48,42,40");
    engine::PlayerPrefs::SetInt("ads_inter_allow_wingame", 0);
    engine::PlayerPrefs::SetInt("ads_inter_allow_home", 1);
    BootInWindow({ShortRun()});
    if (HasFatalFailure()) return;
    TapOn(Button(*UIHomePanel::instance, "PlayButton"));
    UIWinGamePanel& win = *UIWinGamePanel::instance;
    ASSERT_TRUE(RunUntil([&] { return win.gameObject().activeInHierarchy() && !Controller().isBusy(); }, 1200));
    ASSERT_TRUE(RunUntil([] { return RemoteConfigController::instance->wasLoaded; }));
    RunFrames(30);  // the panel has popped in
    EXPECT_FALSE(Full().activeSelf());
    engine::GameObject& home = UIHomePanel::instance->gameObject();

    TapOn(Button(win, "HomeButton"));
    ASSERT_TRUE(Full().activeSelf());
    EXPECT_TRUE(log->Contains("LogEvent: AD_INTERSTITIAL"));
    EXPECT_GT(FullScreenShare(Shot("interstitial.png")), 0.5f);
    EXPECT_FALSE(CloseButton()->gameObject().activeSelf());
    RunFrames(static_cast<int>(kCloseDelay * 60) + 1);
    EXPECT_FALSE(home.activeInHierarchy());

    TapOn(CloseButton());
    EXPECT_FALSE(Full().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return home.activeInHierarchy(); }, 10));
    EXPECT_EQ(Data().interShowCount, 1);
    EXPECT_LT(FullScreenShare(Shot("home.png")), 0.1f);
}
