// The end-of-level panels: the gold count-up, the bonus for a rewarded ad, the new-skin bar and the skip.
#include "game/core/GameController.h"
#include "game/economy/GoldManager.h"
#include "game/ui/UINewSkinPanel.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/ui/UISceneFixture.h"

class EndPanelsTest : public UISceneFixture {
protected:
    UIWinGamePanel& Win() { return *UIWinGamePanel::instance; }
    // The level behind stays idle (the hero does not run into its actions and their slow motion).
    void Finish(bool win, int enemies = 3, bool boss = false) {
        EndGameResult r;
        r.levelIndex = Data().levelIndex;
        r.level = r.levelIndex + 1;
        r.isWinGame = win;
        r.isBoss = boss;
        r.totalEnemyKilleds = enemies;
        Controller().OnCompleted(r);
        Frame(1.0);  // the end flow opens a second of real time later
        Frame();
    }
};

TEST_F(EndPanelsTest, WinCountsTheGoldUpAndTheBonusAdTriplesIt) {
    BootLevels();
    Controller().bonusIndex = 2;  // the next win draws the fourth multiplier of the cycle: 3
    const int walletBefore = GoldManager::instance->GetGold();
    Finish(true);
    ASSERT_TRUE(Shown(&Win()));
    EXPECT_EQ(Win().gold, 130);
    EXPECT_EQ(Win().bonus, 3);
    EXPECT_EQ(Win().bonusLevelTxt->text, "X3\nFree");
    EXPECT_EQ(Win().bonusValueTxt->text, "+260");
    EXPECT_EQ(GoldManager::instance->GetGold(), walletBefore + 130);

    std::vector<std::string> shown{Win().goldTxt->text};
    for (int i = 0; i < 60; ++i) {
        Frame(0.01);
        if (Win().goldTxt->text != shown.back()) shown.push_back(Win().goldTxt->text);
    }
    std::vector<std::string> expected{"+0"};
    // The twentieth step (+120) and the final value are written in the same frame.
    for (int i = 1; i < 20; ++i) expected.push_back("+" + std::to_string(6 * i));
    expected.push_back("+130");
    EXPECT_EQ(shown, expected);

    Win().OnAdReward_Bonus();
    EXPECT_EQ(Win().goldTxt->text, "+390");
    EXPECT_FALSE(Win().bonusBt->activeSelf());
    EXPECT_EQ(GoldManager::instance->GetGold(), walletBefore + 390);
}

TEST_F(EndPanelsTest, TheTenthFirstWinFillsTheBarAndOpensTheSkinOfferAfterAboutOnePointSevenSeconds) {
    BootLevels();
    Data().newSkinPercent = 0.9f;
    Win().OnStart();  // the bar as the app started with it
    Finish(true);
    ASSERT_FLOAT_EQ(Data().newSkinPercent, 1.f);
    ASSERT_TRUE(Shown(&Win()));

    // Until the bar is full and the offer opens, home, next and bonus do nothing.
    Win().OnClick_HomeButton();
    Win().OnClick_NextLevelButton();
    Win().OnClick_BonusButton();
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());

    double opened = -1;
    for (int i = 1; i <= 300 && opened < 0; ++i) {
        Frame(0.01);
        if (Top() == UINewSkinPanel::instance.get()) opened = i * 0.01;
    }
    EXPECT_NEAR(opened, 0.1 + 50 * 0.03 + 0.1, 0.05);
    EXPECT_EQ(Win().skinPercentTxt->text, "100.0%");
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.f);

    // Closing the offer shows the end panel again and the bar runs back down.
    UINewSkinPanel::instance->OnClick_NoThanks();
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
    Frames(250, 0.01);
    EXPECT_EQ(Win().skinPercentTxt->text, "0.0%");
    Win().OnClick_HomeButton();
    EXPECT_EQ(Top(), UIHomePanel::instance.get());
}

TEST_F(EndPanelsTest, ALostBossLevelOffersNoSkip) {
    BootLevels(4, {1});
    Data().levelIndex = Data().highestLevelIndex = 1;
    Manager().CreateLevel(true);
    Finish(false, 0, true);
    ASSERT_TRUE(Shown(UILoseGamePanel::instance));
    EXPECT_FALSE(UILoseGamePanel::instance->skipBt->activeSelf());
    EXPECT_EQ(UILoseGamePanel::instance->bannerTxt->text, "TRY AGAIN");

    Manager().OnLoseReplayBtClk();
    Finish(false, 2, false);
    EXPECT_TRUE(UILoseGamePanel::instance->skipBt->activeSelf());
    EXPECT_EQ(UILoseGamePanel::instance->enemyKillTxt->text, "2");
}

TEST_F(EndPanelsTest, ReplayingAWonLevelLeavesTheBarWhereItWas) {
    BootLevels();
    Data().highestLevelIndex = 5;
    Data().newSkinPercent = 0.3f;
    Finish(true);  // level 0 again
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.3f);
    Frames(300, 0.01);
    EXPECT_EQ(Win().skinPercentTxt->text, "30.0%");
}
