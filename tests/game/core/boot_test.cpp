// Boot of the game scene: the start order, the frame-rate measurement, focus returns and the quit save.
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/platform/Screen.h"
#include "game/challenge/GameplayController.h"
#include "game/core/PluginsManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/LightManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIManager.h"

using engine::LogLevel;

namespace {
// Keeps the entries whose text begins with "OnStart " and cuts off those eight characters, so
// "OnStart GoldManager" becomes "GoldManager". The log's order is kept, which lets a test compare
// the start order as well as the names.
std::vector<std::string> StartLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : log.entries())
        if (e.text.rfind("OnStart ", 0) == 0) lines.push_back(e.text.substr(8));
    return lines;
}
}  // namespace

using BootTest = GameSceneFixture;

// Build only constructs the scene, and the boot runs inside the first Frame. That gap is where the
// loaded flags can still be seen false.
TEST_F(BootTest, StartsEveryManagerOnceInTheFixedOrder) {
    Build();
    EXPECT_FALSE(GameManager::wasLoaded);
    EXPECT_FALSE(GameDataManager::wasLoaded);
    Frame();

    // The vectors are compared element by element, so a swapped, missing or repeated manager fails
    // here. Managers that are not in this list are checked through their startCount below.
    EXPECT_EQ(StartLines(*log), (std::vector<std::string>{"GameDataManager", "GameController", "GoldManager",
                                                          "DailyMissionManager", "CameraManager", "AudioManager",
                                                          "LightManager", "BackgroundManager", "UIManager",
                                                          "PluginsManager"}));
    EXPECT_TRUE(GameManager::wasLoaded);
    EXPECT_TRUE(GameDataManager::wasLoaded);
    EXPECT_TRUE(GoldManager::instance->wasInit);
    EXPECT_TRUE(DailyMissionManager::instance->wasInit);
    for (int count : {DailyMissionManager::instance->startCount, CameraManager::instance->startCount,
                      AudioManager::instance->startCount, LightManager::instance->startCount,
                      BackgroundManager::instance->startCount, UIManager::instance->startCount,
                      // the game controller's own collaborators
                      EffectManager::instance->startCount, IngredientManager::instance->startCount,
                      LevelManager::instance->startCount, GameplayController::instance->startCount,
                      Ricolet::LevelManager::instance->startCount, Ricolet::GameplayController::instance->startCount,
                      // the plug-ins
                      AnalyticsManager::instance->startCount, RemoteConfigController::instance->startCount,
                      AdsManager::instance->startCount})
        EXPECT_EQ(count, 1);

    // More frames start nothing again.
    Frames(3);
    // The log is not cleared after the boot, so a total of ten means the three extra frames added
    // no start line.
    EXPECT_EQ(StartLines(*log).size(), 10u);
    EXPECT_EQ(UIManager::instance->startCount, 1);
}

TEST_F(BootTest, AppliesTheSceneValuesAndBuildsTheStoreLink) {
    Boot();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_EQ(engine::Screen::sleepTimeout, 120);
    EXPECT_EQ(GameManager::gamePageLink, "https://play.google.com/store/apps/details?id=com.korvane.game");
    EXPECT_TRUE(engine::Application::IsOpenableURL(GameManager::developerPageLink));
    EXPECT_TRUE(log->Contains("gamePageLink: https://play.google.com/store/apps/details?id=com.korvane.game"));
    EXPECT_TRUE(log->Contains("persistentDataPath: " + folder.string()));
    // The saved data is loaded before the wallet reads it, and the level catalogues see their templates.
    EXPECT_EQ(GoldManager::instance->GetGold(), 500);
    // 45 is the default template count that Boot passes to Build; a catalogue that started before
    // its templates were added would not reach it.
    EXPECT_EQ(LevelManager::instance->levels.size(), 45u);
}

// The switches have to be set between Build and the first Frame, because the boot inside that
// frame acts on them. Each combination therefore gets its own scene.
TEST_F(BootTest, PluginSwitchesDecideWhichServicesStart) {
    struct Case {
        bool useAnalytics, useAds;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "analytics " << c.useAnalytics << ", ads " << c.useAds);
        Build();
        PluginsManager::instance->useAnalytics = c.useAnalytics;
        PluginsManager::instance->useAds = c.useAds;
        Frame();
        EXPECT_EQ(AnalyticsManager::instance->startCount, c.useAnalytics ? 1 : 0);
        EXPECT_EQ(AdsManager::instance->startCount, c.useAds ? 1 : 0);
        // servicesReady is static and outlives the scene. The second case, without analytics,
        // follows one that set it to true, so this also proves that the flag does not carry over.
        EXPECT_EQ(AnalyticsManager::servicesReady, c.useAnalytics);
        Shutdown();
    }
}

// The measurement closes once more than 0.25 s has gathered: fps becomes the frame count divided
// by the gathered time, rounded up, and only 0.25 s is taken off, so the excess counts towards the
// next measurement.
TEST_F(BootTest, MeasuresTheFrameRateInRealTimeAndCarriesTheRemainder) {
    Boot();
    GameManager& gm = *GameManager::instance;
    // The boot frame is measured as well; start from a clean measurement.
    gm.frameCount = 0;
    gm.dt = 0;
    engine::Time::timeScale = 0;  // paused: the measurement runs on real time

    // One frame of 0.3 s passes the limit at once: 1 / 0.3 = 3.33 rounds up to 4, and 0.3 - 0.25
    // leaves 0.05 s in dt.
    Frame(0.3);
    EXPECT_EQ(GameManager::fps, std::ceil(1 / 0.3f));
    EXPECT_EQ(gm.frameCount, 0);
    EXPECT_NEAR(gm.dt, 0.05f, 1e-6);

    Frames(2, 0.1);  // 0.25 s: not above a quarter second yet
    EXPECT_EQ(gm.frameCount, 2);
    Frame(0.1);  // 0.35 s over three frames
    // The carried 0.05 s plus three frames of 0.1 s make 0.35 s, so 3 / 0.35 = 8.57 rounds up to 9
    // and 0.1 s stays. Without the carry the sum would be 0.3 s and the result 10.
    EXPECT_EQ(GameManager::fps, std::ceil(3 / 0.35f));
    EXPECT_NEAR(gm.dt, 0.1f, 1e-6);
}

// After the boot focusEnable is still false. The first return only sets it and logs "Enable
// Focusable"; a return that finds it true raises the event and logs "Game Focus".
TEST_F(BootTest, SwallowsTheFirstReturnOfFocusAndRaisesTheSecond) {
    Boot();
    int raised = 0;
    // The event is static while the handler refers to a local of this test. The fixture's Shutdown
    // clears the event, so the handler does not survive into the next test.
    GameManager::onApplicationFocus.Add([&] { ++raised; });

    LoseFocus();
    Frame();
    EXPECT_TRUE(log->Contains("Game Unfocus"));
    GainFocus();
    Frame();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(log->Contains("Enable Focusable"));
    EXPECT_TRUE(GameManager::focusEnable);

    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log->Count("Game Focus"), 1);
}

TEST_F(BootTest, ReturnFromAStorePageRaisesNothingAndReArmsTheFocus) {
    Boot();
    int raised = 0;
    GameManager::onApplicationFocus.Add([&] { ++raised; });
    // Set by hand to stand for a player whose first return has already been swallowed. It also
    // keeps that "Enable Focusable" line out of the log, so the count of one below belongs to the
    // store return alone.
    GameManager::focusEnable = true;

    // A panel is about to open the store page.
    GameManager::focusEnable = false;
    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log->Count("Enable Focusable"), 1);
    EXPECT_TRUE(GameManager::focusEnable);

    // The store return has set focusEnable again, so the very next return raises the event; just
    // one return is lost for each store visit.
    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_EQ(raised, 1);
}

TEST_F(BootTest, FocusBeforeTheBootIsIgnored) {
    Build();
    LoseFocus();
    GainFocus();
    Frame();  // the events arrive before the boot runs
    EXPECT_FALSE(log->Contains("Game Unfocus"));
    EXPECT_FALSE(log->Contains("Enable Focusable"));
    // Still false, so a return before the boot does not use up the one that is swallowed after it.
    EXPECT_FALSE(GameManager::focusEnable);
}

TEST_F(BootTest, LosingAndRegainingFocusClearsAndRestoresTheScreen) {
    Boot();
    AnalyticsManager::LogScreenUse("Home", "UIHomePanel");
    // Drops the boot's lines and the one LogScreenUse may have written, so that the exact
    // comparison below sees only the focus change.
    log->Clear();
    LoseFocus();
    GainFocus();
    Frame();
    std::vector<std::string> lines;
    // Leaving also schedules the reminders and the return checks the promoted game; their lines are theirs.
    for (const engine::LogEntry& e : log->entries())
        if (e.text.rfind("SET NOTIFICATION", 0) != 0 && e.text.rfind("NOTI ", 0) != 0 && e.text.rfind("Channel ", 0) != 0 &&
            e.text != "Check app installed")
            lines.push_back(e.text);
    // The screen name is cleared on leaving and set again on return. This is the first return, the
    // swallowed one, so restoring the screen does not depend on onApplicationFocus being raised.
    EXPECT_EQ(lines, (std::vector<std::string>{"Game Unfocus", "SetScreenName:Clear", "SetScreenName:Home,UIHomePanel",
                                               "Enable Focusable"}));
}

TEST_F(BootTest, QuitSavesOnlyOnceTheBootHasRun) {
    Boot();
    GoldManager::instance->AddGold(250, false);
    Shutdown();  // closed without a quit notice: the 250 gold is not on disk
    // The save already exists after a plain boot. Its whole content is kept so that the early quit
    // can be compared byte for byte.
    const std::optional<std::string> before = engine::Files::ReadAll(SavePath());
    ASSERT_TRUE(before);

    // Quitting in the very first frame, before the boot, leaves the file alone.
    Build();
    // The quit is queued before the first Frame, so it is handled ahead of the boot, when there is
    // no loaded data worth saving.
    engine->PushEvent(engine::PlatformEvent::Quit());
    Frame();
    EXPECT_EQ(engine::Files::ReadAll(SavePath()), before);
    EXPECT_EQ(GoldManager::instance->GetGold(), 500);

    // After the boot the quit writes the wallet into the save.
    Restart();
    GoldManager::instance->AddGold(250, false);
    engine->PushEvent(engine::PlatformEvent::Quit());
    Frame();
    EXPECT_TRUE(log->Contains(LogLevel::Info, "GameDataManager Saving"));
    // A second restart is needed because the wallet in memory would show 750 even if nothing had
    // been written. Here 500 + 250 has to come back from the file.
    Restart();
    EXPECT_EQ(GoldManager::instance->GetGold(), 750);
}

TEST_F(BootTest, ASecondManagerObjectDestroysItselfButASecondControllerLivesOnUnregistered) {
    Boot();
    engine::GameObject* wallet = engine->scene().CreateGameObject("GoldManager (2)");
    wallet->AddComponent<GoldManager>();
    engine::GameObject* controller = engine->scene().CreateGameObject("GameController (2)");
    auto* second = controller->AddComponent<GameController>();
    // Weak handles, because the wallet object is destroyed during the next Frame and its raw
    // pointer must not be used after that. A handle turns false once its object is gone.
    const engine::Weak<engine::GameObject> walletHandle = wallet, controllerHandle = controller;
    Frame();
    EXPECT_FALSE(walletHandle);
    EXPECT_EQ(GoldManager::instance->gameObject().name, "GoldManager");
    EXPECT_TRUE(controllerHandle);
    // Only the addresses are compared: the second controller exists, but instance still points to
    // the first.
    EXPECT_NE(GameController::instance.get(), second);
}
