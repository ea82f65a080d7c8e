/*
 * Plays ads in the full game scene, from the button or app return that asks for one to its effect
 * on the save, the panels and the home screen. BootWithHouseAds finds the provider and the
 * full-screen overlay and runs frames until analytics is ready and both ad kinds are loaded; the
 * other helpers depend on the overlay pointer it sets. Notices from the ad network arrive from
 * another thread, so the tests wait with Until instead of counting frames. Where a delay is itself
 * under test, they run an exact number of frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/CheckNetwork.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {
// The real game scene with the desktop house-ad network, answering without latency.
class ServicesSceneTest : public GameSceneFixture {
protected:
    std::shared_ptr<engine::HouseAdNetwork> house;
    AdNetworkController* provider = nullptr;
    engine::Transform* overlay = nullptr;

    void BootWithHouseAds() {
        Build();
        // The lookup goes through the provider interface, so the cast is what confirms that this
        // object really is the network provider.
        provider = dynamic_cast<AdNetworkController*>(
            AdsManager::instance->transform().Find("AdNetworkController")->gameObject().GetComponent<IAdController>());
        ASSERT_TRUE(provider);
        house = std::dynamic_pointer_cast<engine::HouseAdNetwork>(provider->network);
        ASSERT_TRUE(house);
        // Has to be set before the first frame, since the boot starts loading ads in it.
        house->settings.latency = 0;
        for (engine::Transform* root : engine->scene().roots())
            if (root->gameObject().name == "HouseAdOverlay") overlay = root;
        ASSERT_TRUE(overlay);
        Frame();  // the boot
        ASSERT_TRUE(Until([] {
            const AdsManager& ads = *AdsManager::instance;
            return AnalyticsManager::servicesReady && ads.currentAdControllerReward && ads.currentAdControllerInterstitial;
        }));
    }
    bool Until(const std::function<bool()>& done) {
        // Gives up after 20000 frames, which with the sleeps takes at least ten seconds of real
        // time. Many callers ignore the result and let the expectations that follow report what
        // did not happen.
        for (int i = 0; i < 20000 && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    engine::GameObject& Full() const { return overlay->Find("FullScreen")->gameObject(); }
    std::string Countdown() const { return overlay->Find("FullScreen/Countdown")->gameObject().GetComponent<engine::Text>()->text; }
    void TapClose() { overlay->Find("FullScreen/CloseButton")->gameObject().GetComponent<engine::Button>()->Click(); }
    void ReturnToTheApp() {
        LoseFocus();
        GainFocus();
        Frame();
    }
};
}  // namespace

TEST_F(ServicesSceneTest, TheLosePanelSkipShowsTheRewardedOverlayAndPaysOnlyAtTheEndOfItsCountdown) {
    BootWithHouseAds();
    GameData& data = *GameDataManager::GetGameData();
    // A copy, because data is a reference to the live save and its index changes when the reward
    // is paid.
    const int level = data.levelIndex;
    std::filesystem::remove(SavePath());

    UIManager::instance->OnClick_AdRewardBt(1);
    // On screen at once; the network's notice that it opened comes from its own thread.
    Until([&] { return Full().activeSelf() && log->Contains("LogEvent: AD_REWARD"); });
    EXPECT_TRUE(Full().activeSelf());
    EXPECT_EQ(Countdown(), "Reward in 15 s");
    EXPECT_TRUE(log->Contains("LogEvent: AD_REWARD"));
    EXPECT_FALSE(GameManager::focusEnable);

    // 840 frames are 14 seconds, so the countdown from 15 stands at 1 and the reward is still
    // unpaid.
    Frames(60 * 14);  // real seconds, as the player watches
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_EQ(data.levelIndex, level);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    Until([&] { return data.levelIndex != level; });
    EXPECT_EQ(data.levelIndex, level + 1);
    // The number is padded to three digits: a new index of 7 would be logged as Skip_Level_007.
    EXPECT_TRUE(log->Contains("LogEvent: Skip_Level_" + engine::Format("{0:000}", level + 1)));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));

    // The level was already paid when the countdown ended; closing afterwards just removes the
    // overlay.
    TapClose();
    Until([&] { return !Full().activeSelf() && log->Contains("Ad Reward Close"); });
    EXPECT_FALSE(Full().activeSelf());
    EXPECT_TRUE(log->Contains("Ad Reward Close"));
}

TEST_F(ServicesSceneTest, ReturningToTheAppShowsAnInterstitialOnlyFromTheMenusAndNotAfterAnAdOrAStorePage) {
    BootWithHouseAds();
    ReturnToTheApp();  // the first return after start is swallowed
    EXPECT_TRUE(log->Contains("Enable Focusable"));
    EXPECT_FALSE(Full().activeSelf());

    // On the home screen: an interstitial, whatever the remote rule says.
    ReturnToTheApp();
    Until([&] { return Full().activeSelf() && !GameManager::focusEnable; });
    EXPECT_TRUE(Full().activeSelf());
    EXPECT_FALSE(GameManager::focusEnable);
    // 181 frames take the ad one frame past the three seconds before it can be closed.
    Frames(60 * 3 + 1);
    TapClose();
    // Also waits for the next interstitial to be loaded. Without that, the returns below might
    // show nothing simply because no ad was ready.
    Until([&] { return !Full().activeSelf() && AdsManager::instance->currentAdControllerInterstitial; });

    // Back from the ad itself: the flag was cleared, so the return only re-arms it.
    log->Clear();
    ReturnToTheApp();
    Frames(3);
    EXPECT_TRUE(log->Contains("Enable Focusable"));
    EXPECT_FALSE(Full().activeSelf());

    // During main-mode play: nothing.
    GameController::instance->isPlaying = true;
    // The previous return re-armed the focus flag, so play in progress is what holds the ad back
    // here.
    GameController::instance->gameMode = GameMode::Korvane;
    ReturnToTheApp();
    Frames(3);
    EXPECT_FALSE(Full().activeSelf());
    // Play is ended again so that the cleared flag is the one thing that can stop the ad in the
    // last case.
    GameController::instance->isPlaying = false;

    // Back from a store page the game opened: nothing either.
    GameManager::focusEnable = false;
    ReturnToTheApp();
    Frames(3);
    EXPECT_FALSE(Full().activeSelf());
}

TEST_F(ServicesSceneTest, AnInterstitialOnTheWayHomeKeepsTheHomeScreenUntilItCloses) {
    BootWithHouseAds();
    Frames(60 * 2 + 1);  // the remote rule's defaults apply 2 seconds after the analytics start
    ASSERT_TRUE(RemoteConfigController::instance->wasLoaded);
    // Index 9 is level 10, whose default tier wants 5 levels since the last interstitial; the
    // count set below meets that.
    GameDataManager::GetGameData()->highestLevelIndex = 9;
    UIManager& ui = *UIManager::instance;
    // The home screen has to be left first, otherwise its staying hidden behind the ad could not
    // be observed.
    ui.OnHomePlayBtClk();
    Frame();
    RemoteConfigController::instance->countGame = 5;
    engine::GameObject& home = UIHomePanel::instance->gameObject();
    ASSERT_FALSE(home.activeSelf());

    ui.OnHomeBtClk(true, false);
    Until([&] { return Full().activeSelf(); });
    EXPECT_TRUE(Full().activeSelf());
    EXPECT_TRUE(log->Contains("LogEvent: AD_INTERSTITIAL"));
    Frames(60 * 3 + 1);  // the close button comes after its delay
    // Three seconds into the ad the home screen is still hidden: it waits for the close, not for
    // the ad to open.
    EXPECT_FALSE(home.activeSelf());
    TapClose();
    Until([&] { return home.activeSelf(); });
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(Full().activeSelf());
    EXPECT_EQ(GameDataManager::GetGameData()->interShowCount, 1);
}

TEST_F(ServicesSceneTest, ARewardedAdThatFailsToShowTellsThePlayerByTheConnection) {
    BootWithHouseAds();
    // Ads still load with this setting and fail at the moment of showing, so the request gets past
    // the loaded check.
    house->settings.showFailure = true;
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        CheckNetwork::instance->haveInternet = online;
        engine::GameObject& noti = UINotiPanel::instance->gameObject();
        engine::GameObject& offline = UIOfflinePanel::instance->gameObject();
        noti.SetActive(false);
        offline.SetActive(false);
        // The first pass uses up its ad, so the second has to wait for a fresh one before it can
        // press the button.
        Until([&] { return provider->rewardedAd && provider->rewardedAd->IsLoaded(); });
        ASSERT_TRUE(provider->rewardedAd && provider->rewardedAd->IsLoaded());
        const int level = GameDataManager::GetGameData()->levelIndex;

        UIManager::instance->OnClick_AdRewardBt(1);
        Until([&] { return noti.activeSelf() || offline.activeSelf(); });
        // Exactly one of the two panels opens: the notice with the error text when online, the
        // offline panel otherwise.
        EXPECT_EQ(noti.activeSelf(), online);
        EXPECT_EQ(offline.activeSelf(), !online);
        if (online) {
            EXPECT_EQ(UINotiPanel::instance->headerTxt->text, "FAIL");
            EXPECT_EQ(UINotiPanel::instance->subTxt->text,
                      "Can't receive the reward\nPlease try a later!\nError Code:Show failed");
        }
        EXPECT_FALSE(Full().activeSelf());
        EXPECT_EQ(GameDataManager::GetGameData()->levelIndex, level);  // nothing paid
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Reward Show Failed: Show failed"));
    }
}
