// The interstitial gate on the way home: the follow-up waits for the ad to close, or for focus to return.
#include "game/core/GameController.h"
#include "game/levelflow/GameplayController.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIPlayPanel.h"
#include "tests/game/ui/UISceneFixture.h"

class InterstitialTest : public UISceneFixture {
protected:
    // An interstitial is loaded and the remote rule lets it show.
    void BootWithInterstitial() {
        BootLevels(6);
        Data().levelIndex = Data().highestLevelIndex = 3;
        Manager().CreateLevel(true);
        RemoteConfigController::instance->wasLoaded = true;
        RemoteConfigController::instance->countGame = 100;
        AdsManager::instance->interstitialTAdWaitTimeCooldown = 0;
        sdk->Loaded(engine::AdFormat::Interstitial);
        Frames(3);
        Manager().OnHomePlayBtClk();
        Frame();
        ASSERT_EQ(Top(), UIPlayPanel::instance.get());
    }
};

TEST_F(InterstitialTest, HomeWaitsUntilTheInterstitialCloses) {
    BootWithInterstitial();
    Manager().OnHomeBtClk(true, false);
    ASSERT_TRUE(Manager().action);  // the interstitial is up: the level stays on screen behind it
    EXPECT_EQ(Top(), UIPlayPanel::instance.get());
    EXPECT_TRUE(Controller().isPlaying);

    sdk->Closed(engine::AdFormat::Interstitial);
    Frames(3);
    EXPECT_FALSE(Manager().action);
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_FALSE(Controller().isPlaying);
    EXPECT_TRUE(GameplayController::instance->GetLevelMap());
    EXPECT_FALSE(RemoteConfigController::instance->isReward);
}

TEST_F(InterstitialTest, ReturningFocusRunsTheKeptFollowUp) {
    BootWithInterstitial();
    Manager().OnHomeBtClk(true, false);
    ASSERT_TRUE(Manager().action);
    // The boot object swallows the first return of focus after the app was left; the next one counts.
    LoseFocus();
    GainFocus();
    Frame();
    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_FALSE(Manager().action);
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
}
