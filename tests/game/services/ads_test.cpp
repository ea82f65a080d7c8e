/*
 * Drives the ads manager and its provider chain through a faked ad SDK whose counters tell what
 * was requested, loaded and shown. The tests share one rhythm: StartAds builds and starts the
 * objects, the fake raises an SDK event such as Loaded, Opened or Closed, and a frame then lets
 * the main thread act on it. An expectation placed before that frame sees the state as the SDK
 * left it. Payment of a reward is recognised by the save file coming back after the test has
 * deleted it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"

namespace {
class AdsTest : public ServicesFixture {
protected:
    std::filesystem::path SavePath() const { return folder / "GameData.bin"; }
    // The save is written once at start; a test removes it to see whether a payment writes it again.
    void ForgetSave() { std::filesystem::remove(SavePath()); }
    bool Saved() const { return std::filesystem::exists(SavePath()); }
};
}  // namespace

TEST_F(AdsTest, WithAdsDisabledNoBannerOrInterstitialIsEverAskedForAndRewardedAdsStillPay) {
    StartAds(false);
    // Long enough to pass the five-second banner wait and several of its ten-second retries, so a
    // request that was merely late would show up here.
    Seconds(40);
    EXPECT_FALSE(ads->showBanner);
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_FALSE(ads->ShowInterstitialImmediately());
    EXPECT_EQ(sdk->Requests(AdFormat::Banner), 0);
    EXPECT_EQ(sdk->Requests(AdFormat::Interstitial), 0);
    EXPECT_FALSE(log->Contains("ShowBanner after 5 second"));

    EXPECT_EQ(sdk->loads[AdFormat::Rewarded], 1);
    sdk->Loaded(AdFormat::Rewarded);
    Frame();
    // Has to come before the reward is earned: the start already wrote a save, and with that file
    // still present Saved() would prove nothing.
    ForgetSave();
    ASSERT_TRUE(ads->ShowReward(2));
    sdk->Opened(AdFormat::Rewarded);
    sdk->EarnReward();
    Frame();
    EXPECT_TRUE(Saved());
}

TEST_F(AdsTest, ASecondInterstitialInsideTheGapIsRefusedWithoutAskingAnyProvider) {
    StartAds();
    sdk->Loaded(AdFormat::Interstitial);
    Frame();
    // A non-zero count makes the reset to 0 on a successful show visible.
    remote->countGame = 6;
    ASSERT_TRUE(ads->ShowInterstitial());
    EXPECT_EQ(sdk->shows[AdFormat::Interstitial], 1);
    EXPECT_EQ(remote->countGame, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("TimeToShowAds"), engine::DateTime::Now().ToString());
    EXPECT_FLOAT_EQ(ads->interstitialTAdWaitTimeCooldown, 30);

    // Raised by hand so that the false expected below can be put down to the ad opening.
    GameManager::focusEnable = true;
    sdk->Opened(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(gameData->data.interShowCount, 1);
    EXPECT_FALSE(GameManager::focusEnable);  // coming back from the ad is no fresh return
    bool followedUp = false;
    UIManager::instance->action = [&] { followedUp = true; };
    sdk->Closed(AdFormat::Interstitial);
    Frames(2);  // the notice, then the UI manager's follow-up
    EXPECT_TRUE(followedUp);
    EXPECT_EQ(sdk->loads[AdFormat::Interstitial], 2);  // the next one is on its way

    sdk->Loaded(AdFormat::Interstitial);
    // The cooldown starts at 30 seconds. After 10 the loaded ad is still refused, and 20.1 more
    // bring the total to 30.1, just past the gap.
    Seconds(10);
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_EQ(sdk->shows[AdFormat::Interstitial], 1);
    Seconds(20.1);
    EXPECT_TRUE(ads->ShowInterstitial());
}

TEST_F(AdsTest, AnInterstitialThatFailsToShowStillReleasesTheFollowUp) {
    StartAds();
    sdk->Loaded(AdFormat::Interstitial);
    Frame();
    ASSERT_TRUE(ads->ShowInterstitial());
    bool followedUp = false;
    // Set once the show has been accepted and before the failure is raised, so it stands for the
    // step that waits for the ad to end. If a failed show did not release it, the player would be
    // stuck.
    UIManager::instance->action = [&] { followedUp = true; };
    sdk->FailedToShow(AdFormat::Interstitial, "internal error");
    Frames(2);
    EXPECT_TRUE(followedUp);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Interstitial Show Failed: internal error"));
}

TEST_F(AdsTest, ARewardedAdClosedEarlyPaysNothingAndLoadsAFreshOne) {
    StartAds();
    sdk->Loaded(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(ads->currentAdControllerReward, provider);
    ForgetSave();
    ASSERT_TRUE(ads->ShowReward(1));
    EXPECT_EQ(ads->rewardIndex, 1);
    // The serial is copied now because closing replaces the current ad; comparing serials later
    // proves that a new ad was loaded and the watched one not reused.
    const int watched = sdk->Current(AdFormat::Rewarded)->serial;
    sdk->Opened(AdFormat::Rewarded);
    sdk->Closed(AdFormat::Rewarded);
    Frames(3);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(log->Contains("Ad Reward Close"));
    EXPECT_EQ(sdk->loads[AdFormat::Rewarded], 2);
    ASSERT_NE(sdk->Current(AdFormat::Rewarded), nullptr);
    EXPECT_NE(sdk->Current(AdFormat::Rewarded)->serial, watched);

    EXPECT_FALSE(ads->ShowReward(1));  // the new one has not answered yet
}

TEST_F(AdsTest, AnEarnedRewardFromTheSdkThreadIsPaidOnTheNextMainThreadFrame) {
    StartAds();
    sdk->Loaded(AdFormat::Rewarded);
    Frame();
    ForgetSave();
    ASSERT_TRUE(ads->ShowReward(1));
    sdk->EarnReward();  // on the SDK's thread: only the flag
    EXPECT_TRUE(ads->onReward);
    EXPECT_FALSE(Saved());
    Frame();
    EXPECT_FALSE(ads->onReward);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(ads->rewardIndex, 1);  // kept after payment
}

TEST_F(AdsTest, TheBannerWaitsFiveSecondsThenRetriesEveryTenWithTheSubstituteMeanwhile) {
    engine::GameObject* substitute = engine::CreateGameObject("OfflineBanner");
    substitute->SetActive(false);
    // The settings go in through the arrange step because it runs after the objects exist but
    // before the ads manager starts.
    StartAds(true, [&] {
        ads->useOfflineAd = true;
        standBy->offlineBanner = substitute;
    });
    EXPECT_EQ(sdk->loads[AdFormat::Banner], 1);

    // 4.9 seconds are 294 frames and 0.2 are 12 more, so the two steps stand on either side of the
    // five-second mark at frame 300.
    Seconds(4.9);
    EXPECT_FALSE(substitute->activeSelf());
    Seconds(0.2);  // nothing loaded yet: the substitute, and every provider asked again
    EXPECT_TRUE(substitute->activeSelf());
    EXPECT_EQ(sdk->loads[AdFormat::Banner], 2);
    EXPECT_TRUE(ads->showBanner);

    sdk->Loaded(AdFormat::Banner);
    Frame();
    // A loaded banner removes the substitute at once, yet it is not shown itself until the next
    // ten-second retry comes round.
    EXPECT_FALSE(substitute->activeSelf());
    EXPECT_FALSE(log->Contains("Show Banner"));
    Seconds(10);
    EXPECT_TRUE(log->Contains("Show Banner"));
    EXPECT_FALSE(ads->showBanner);
    EXPECT_EQ(sdk->shows[AdFormat::Banner], 1);
}

TEST_F(AdsTest, AFailedLoadPassesTheRequestDownTheChain) {
    auto second = std::make_shared<FakeAdNetwork>();
    AdNetworkController* backup = nullptr;
    StartAds(true, [&] {
        // A second network provider between the first and the stand-by.
        backup = Make<AdNetworkController>("Backup", &ads->transform());
        backup->network = second;
        // The stand-by was created before this step and holds index 1; moving the backup there
        // pushes it to the end, and the order of the children becomes the order of the chain.
        backup->transform().SetSiblingIndex(1);
    });
    ASSERT_EQ(ads->adControllers.size(), 3u);
    EXPECT_EQ(second->loads[AdFormat::Interstitial], 0);  // only the first provider is asked
    const int before = second->loads[AdFormat::Interstitial];
    sdk->LoadFailed(AdFormat::Interstitial, "no fill");
    Frame();
    EXPECT_EQ(second->loads[AdFormat::Interstitial], before + 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Interstitial Load Failed: no fill"));

    second->Loaded(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(ads->currentAdControllerInterstitial, backup);
    // This call reaches the backup because the current interstitial provider is the one that
    // answered with a loaded ad, not the first in the chain.
    EXPECT_TRUE(ads->ShowInterstitialImmediately());
    EXPECT_EQ(second->shows[AdFormat::Interstitial], 1);
}
