// The screen flow of the panel manager on the real scene: home, play, pause, end of level, dialogs.
#include "game/core/GameController.h"
#include "game/levelflow/GameplayController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/economy/GoldManager.h"
#include "game/ui/UIRicoletPanel.h"
#include "game/ui/UIComingPanel.h"
#include "game/ui/UIHeaderGoldButton.h"
#include "game/ui/UIRandomPanel.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIPlayPanel.h"
#include "game/ui/UIRatePanel.h"
#include "game/ui/UIShopPanel.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/ui/UISceneFixture.h"

namespace {
// Builds a result by hand so that a test can end any level, whichever one is built. The level
// number is one-based: index 9 becomes level 10. The boss flag keeps its default.
EndGameResult Result(int levelIndex, bool win, int enemies = 3) {
    EndGameResult r;
    r.levelIndex = levelIndex;
    r.level = levelIndex + 1;
    r.isWinGame = win;
    r.totalEnemyKilleds = enemies;
    return r;
}
}  // namespace

// Presses the manager's button handlers directly and then checks the top of the panel stack, which
// panels are visible and which level was built. Data() holds the saved progress, while
// GameplayController holds the level really built, so the tests compare both.
class PanelFlowTest : public UISceneFixture {
protected:
    // Has to start from the home screen, since it goes through the home play button's handler.
    void Play() {
        Manager().OnHomePlayBtClk();
        Frame();
    }
    // The level ends as the gameplay controller ends it; the end flow opens a second of real time later.
    void EndLevel(bool win, int enemies = 3) {
        // The reported index comes from the saved data, so a test that wants another level to end
        // must set Data().levelIndex first.
        Controller().OnCompleted(Result(Data().levelIndex, win, enemies));
        // Enough frames to step past that second; with fewer, the checks could run before the end
        // panel is open.
        Frames(62);
    }
};

TEST_F(PanelFlowTest, BootShowsHomeWithTheCurrentLevelBuiltBehindIt) {
    BootLevels();
    // Comparing the whole list, not just its top, also proves that no dialog was opened at boot.
    EXPECT_EQ(List(), std::vector<UIPanelAbstract*>{UIHomePanel::instance.get()});
    EXPECT_TRUE(Shown(UIHomePanel::instance));
    EXPECT_FALSE(Shown(UIPlayPanel::instance));
    ASSERT_TRUE(GameplayController::instance->GetLevelMap());
    EXPECT_FALSE(Controller().isPlaying);
}

TEST_F(PanelFlowTest, PlayPauseResumeAndHomeFollowTheScreenTable) {
    BootLevels();
    Play();
    EXPECT_TRUE(Controller().isPlaying);
    EXPECT_FALSE(Shown(UIHomePanel::instance));
    EXPECT_EQ(Top(), UIPlayPanel::instance.get());

    Manager().OnPlayPauseBtClk();
    EXPECT_TRUE(Controller().isPause);
    EXPECT_EQ(Top(), UIPausePanel::instance.get());
    // The covered play panel is hidden as well as moved down the stack, so both Top() and Shown()
    // are checked.
    EXPECT_FALSE(Shown(UIPlayPanel::instance));

    BackKey();  // the pause panel's back key resumes
    Frame();
    EXPECT_FALSE(Controller().isPause);
    EXPECT_EQ(Top(), UIPlayPanel::instance.get());
    EXPECT_TRUE(Shown(UIPlayPanel::instance));

    // Pausing stops the time scale, so leaving for home from here must also set it back to 1, or
    // the scaled clock would stay frozen on the home screen.
    Manager().OnPlayPauseBtClk();
    Manager().OnPauseHomeBtClk();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Controller().isPlaying);
    EXPECT_TRUE(Shown(UIHomePanel::instance));
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_TRUE(GameplayController::instance->GetLevelMap());  // rebuilt behind home
}

TEST_F(PanelFlowTest, BackKeyClosesADialogOverHomeAndIsIgnoredOnScreens) {
    BootLevels();
    Frame();
    BackKey();  // home ignores it
    Frame();
    EXPECT_EQ(Top(), UIHomePanel::instance.get());

    Manager().ShowComingSoon();
    EXPECT_EQ(Top(), UIComingPanel::instance.get());
    Data().levelIndex = 3;  // shows that the home screen refreshes when it comes back
    BackKey();
    Frame();
    EXPECT_FALSE(Shown(UIComingPanel::instance));
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_EQ(UIHomePanel::instance->levelTxt->text, "LEVEL 4");

    // Back to the first level, because EndLevel() reports whatever index is stored here.
    Data().levelIndex = 0;
    Play();
    BackKey();  // the play screen ignores it
    Frame();
    EXPECT_EQ(Top(), UIPlayPanel::instance.get());
    EXPECT_FALSE(Controller().isPause);

    EndLevel(false);
    ASSERT_EQ(Top(), UIEndGamePanel::instance.get());
    BackKey();  // so does the end panel
    Frame();
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
    EXPECT_TRUE(Shown(UILoseGamePanel::instance));
}

TEST_F(PanelFlowTest, ShopIgnoresTheBackKey) {
    BootLevels();
    Play();
    // Opened over the play panel without going through the manager; the key must neither close the
    // shop nor reach the panel below.
    UIShopPanel::instance->ActivePanel();
    ASSERT_EQ(Top(), UIShopPanel::instance.get());
    BackKey();
    Frame();
    EXPECT_EQ(Top(), UIShopPanel::instance.get());
}

TEST_F(PanelFlowTest, ANotificationStaysOnTopOfAPanelOpenedBehindIt) {
    BootLevels();
    UINotiPanel::instance->Setup("Oops!", "first");
    UINotiPanel::instance->ActivePanel();
    Manager().ShowComingSoon();
    EXPECT_EQ(Top(), UINotiPanel::instance.get());
    // Home, the coming-soon panel and the notification. The coming-soon panel was opened last but
    // is placed under the notification.
    EXPECT_EQ(List().size(), 3u);

    BackKey();  // closes the notification, re-showing the panel behind it
    Frame();
    EXPECT_FALSE(Shown(UINotiPanel::instance));
    EXPECT_EQ(Top(), UIComingPanel::instance.get());
    EXPECT_TRUE(Shown(UIComingPanel::instance));
}

TEST_F(PanelFlowTest, RateOfferOnConfiguredLevelsOncePerRun) {
    BootLevels(30);
    // The list holds one-based level numbers, so 10 and 25 match the results built for indices 9
    // and 24.
    engine::PlayerPrefs::SetString("level_show_rate", "10,25");
    Data().rateValue = 0;
    const EndGameResult win10 = Result(9, true);

    // Calling OpenEndGame() directly skips the one-second delay of the normal end flow. Each case
    // returns home before the next, so the top panel checked belongs to that case alone.
    Manager().OpenEndGame(Result(8, true));  // level 9 is not configured
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
    Manager().OnHomeBtClk_NoInterstitial(true, true);

    Manager().OpenEndGame(win10);
    EXPECT_EQ(Top(), UIRatePanel::instance.get());
    EXPECT_FALSE(Shown(UIEndGamePanel::instance));
    // The offer remembers the zero-based index, not the level number 10 from the configured list.
    EXPECT_EQ(Manager().lastRateLevelIndex, 9);
    Manager().OnHomeBtClk_NoInterstitial(true, true);

    Manager().OpenEndGame(win10);  // the same level again: no second offer
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
    Manager().OnHomeBtClk_NoInterstitial(true, true);

    // Level 25 is in the list and has had no offer yet, so the loss alone accounts for the missing
    // one.
    Manager().OpenEndGame(Result(24, false));  // a loss never offers it
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
    Manager().OnHomeBtClk_NoInterstitial(true, true);

    // The same level is now won, which leaves the stored rating as the only reason for no offer.
    Data().rateValue = 5;  // already rated
    Manager().OpenEndGame(Result(24, true));
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
}

TEST_F(PanelFlowTest, WinNextGoesHomeWithTheNextLevelBuilt) {
    BootLevels();
    Play();
    EndLevel(true);
    ASSERT_TRUE(Shown(UIWinGamePanel::instance));
    // The saved index has already moved on when the win panel shows; the next button only has to
    // go home and build that level.
    EXPECT_EQ(Data().levelIndex, 1);
    UIWinGamePanel::instance->OnClick_NextLevelButton();
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_FALSE(Shown(UIEndGamePanel::instance));
    EXPECT_EQ(GameplayController::instance->levelIndex, 1);
    EXPECT_EQ(UIHomePanel::instance->levelTxt->text, "LEVEL 2");
}

TEST_F(PanelFlowTest, LoseReplayRebuildsTheSameLevelAtItsCheckpoint) {
    BootLevels();
    Data().levelIndex = Data().highestLevelIndex = 2;
    Manager().CreateLevel(false);
    Play();
    // Set on the game controller, while the check below reads the gameplay controller: the replay
    // must carry the checkpoint over to the rebuilt level.
    Controller().checkPointIndex = 1;  // reached the second checkpoint before losing
    EndLevel(false);
    UILoseGamePanel::instance->OnClick_ReplayButton();
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_EQ(GameplayController::instance->levelIndex, 2);
    EXPECT_EQ(GameplayController::instance->checkPointIndex, 1);
}

TEST_F(PanelFlowTest, SkippingALostLevelLogsItAndBuildsTheFollowingLevel) {
    BootLevels();
    Data().levelIndex = Data().highestLevelIndex = 4;
    Manager().CreateLevel(true);
    Play();
    EndLevel(false);
    ASSERT_TRUE(Shown(UILoseGamePanel::instance));
    // Calls the reward callback itself, so no ad has to be loaded or played.
    UILoseGamePanel::instance->OnAdReward_Skip();
    // The event name uses the one-based number padded to three digits: index 4 is logged as 005.
    EXPECT_TRUE(log->Contains("LogEvent: Skip_Level_005"));
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
    EXPECT_EQ(GameplayController::instance->levelIndex, 5);
    EXPECT_EQ(UIHomePanel::instance->levelTxt->text, "LEVEL 6");
}

TEST_F(PanelFlowTest, BeyondTheLastLevelRandomLevelsBeginWithTheirNotice) {
    BootLevels(3);
    // Three levels have the indices 0 to 2, so 3 is the first index without a level of its own.
    Data().levelIndex = Data().highestLevelIndex = 3;  // the last level is won
    Manager().CreateLevel(true);
    EXPECT_TRUE(Data().isRandomLevel);
    EXPECT_TRUE(GameplayController::instance->GetLevelMap());
    EXPECT_EQ(Top(), UIRandomPanel::instance.get());
    UIHomePanel::instance->UpdateUI();
    // The colour tag is part of the label's text, so it has to be matched too.
    EXPECT_EQ(UIHomePanel::instance->levelTxt->text, "<#D4823C>RANDOM LEVEL");
}

TEST_F(PanelFlowTest, ARewardedAdThatCannotStartOpensTheOfflinePanelWhenOffline) {
    BootLevels();
    // The fixture's ad network has no ad loaded, so the request cannot start; this flag then
    // decides that the offline panel opens.
    CheckNetwork::instance->haveInternet = false;
    Manager().OnClick_AdRewardBt(1);
    EXPECT_EQ(Top(), UIOfflinePanel::instance.get());
    EXPECT_TRUE(Shown(UIOfflinePanel::instance));
}

TEST_F(PanelFlowTest, TheChallengeModeIsRefusedWithTheLevelsItNeeds) {
    BootLevels();
    // Five is below the 20 levels asked for at first, but enough once the requirement drops to 3
    // further down, so the same progress covers both outcomes.
    Data().highestLevelIndex = 5;
    Manager().OnHomeChallengeBtClk();
    ASSERT_EQ(Top(), UINotiPanel::instance.get());
    EXPECT_EQ(UINotiPanel::instance->headerTxt->text, "Oops!");
    EXPECT_EQ(UINotiPanel::instance->subTxt->text, "You need complete 20 levels to unlock challenge");

    engine::PlayerPrefs::SetInt("Unlock_Ricolet_Level", 3);  // the remote value is read at every press
    // The notification has to be closed first, as it would otherwise stay on top of the panel
    // opened next.
    UINotiPanel::instance->OnOkBtClk();
    Manager().OnHomeChallengeBtClk();
    EXPECT_EQ(Top(), UIRicoletPanel::instance.get());  // the challenge level list, never "coming soon"
    EXPECT_TRUE(Shown(UIRicoletPanel::instance));
    EXPECT_FALSE(Shown(UIHomePanel::instance));
}

TEST_F(PanelFlowTest, TheHeaderCounterFollowsTheFlyingCoinsToTheWallet) {
    BootLevels();
    UIHeaderGoldButton* counter = Manager().headerGoldButton.front();
    const int before = GoldManager::instance->GetGold();
    EXPECT_EQ(counter->valueTxt->text, std::to_string(before));
    Play();
    EndLevel(true);  // pays 130 with the collect effect
    // The wallet already holds the full amount here. The running value goldTmp and the label are
    // checked only after 300 more frames, when the coins have landed.
    EXPECT_EQ(GoldManager::instance->GetGold(), before + 130);
    Frames(300);
    EXPECT_EQ(GoldManager::instance->goldTmp, before + 130);
    EXPECT_EQ(counter->valueTxt->text, std::to_string(before + 130));
}
