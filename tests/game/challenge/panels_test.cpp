// The challenge level list, its unlock rule and the tutorial over the first level, in the real game
// scene: from the home screen's challenge button to a level and back.
#include "SceneFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/LevelManager.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIPlayPanel.h"
#include "game/ui/UIRicoletPanel.h"

namespace {

class ChallengePanels : public ChallengeSceneFixture {
protected:
    void SetUp() override {
        ChallengeSceneFixture::SetUp();
        std::vector<Ricolet::LevelRecord> levels(6, Screen());
        for (Ricolet::LevelRecord& r : levels) AddEnemy(r, {3, 0});
        BootWith(levels);
    }
    UIRicoletPanel& List() { return *UIRicoletPanel::instance; }
    UILevelRicoletButton& Button(int i) { return *List().uILevelRicoletButtons[static_cast<size_t>(i)]; }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
};

TEST_F(ChallengePanels, TheUnlockRuleOpensBlocksOfTwentyForEveryTwentyMainLevels) {
    Ricolet::LevelManager& levels = *Ricolet::LevelManager::instance;
    EXPECT_EQ(levels.GetLevelCount(), 6);
    Data().highestLevelIndex = 19;
    EXPECT_FALSE(levels.WasUnlockLevel(0));
    Data().highestLevelIndex = 45;  // two blocks open: levels 0 to 39
    EXPECT_TRUE(levels.WasUnlockLevel(39));
    EXPECT_FALSE(levels.WasUnlockLevel(40));
    EXPECT_EQ(levels.GetNormalLevelIndexRequire(40), 60);
}

TEST_F(ChallengePanels, TheListShowsFourLooksAndOnlyReachedLevelsStart) {
    Data().highestLevelIndex = 20;
    Data().highestLevelIndex_Ricolet = 3;
    Data().levelIndex_Ricolet = 3;
    *Data().gameResults_Ricolet = {1, 0, 1, 1, 0, 0};
    UIManager::instance->OnHomeChallengeBtClk();
    ASSERT_TRUE(Shown(UIRicoletPanel::instance));
    EXPECT_FALSE(Shown(UIHomePanel::instance));
    ASSERT_EQ(List().uILevelRicoletButtons.size(), 6u);
    struct Look {
        int state;  // -1 locked, 0 open, 1 passed, 2 current
        bool pass, number, current;
    };
    // Level 4 (index 3) is current even though it was passed before.
    const Look looks[] = {{1, true, true, false}, {0, false, true, false}, {1, true, true, false},
                          {2, false, false, true}, {-1, false, false, false}, {-1, false, false, false}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        UILevelRicoletButton& b = Button(i);
        EXPECT_EQ(b.shownState, looks[i].state);
        EXPECT_EQ(b.borderImg->sprite, b.borderSprs[static_cast<size_t>(looks[i].state + 1)]);
        EXPECT_EQ(b.pass->activeSelf(), looks[i].pass);
        EXPECT_EQ(b.levelTxtObj->activeSelf(), looks[i].number);
        EXPECT_EQ(b.currentLevelTxtObj->activeSelf(), looks[i].current);
    }
    EXPECT_EQ(Button(1).levelTxt->text, "2");
    EXPECT_EQ(Button(3).currentLevelTxt->text, "4\n<size=20>CURRENT");

    // A level beyond the highest reached only clicks.
    const int created = Flow().createCount;
    Button(4).OnClick_LevelButton();
    EXPECT_EQ(Flow().createCount, created);
    EXPECT_TRUE(Shown(UIRicoletPanel::instance));
    // A reached one starts.
    Button(1).OnClick_LevelButton();
    EXPECT_TRUE(Flow().isPlaying);
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
    EXPECT_FALSE(Shown(UIRicoletPanel::instance));
    EXPECT_TRUE(Shown(UIPlayPanel::instance));
}

TEST_F(ChallengePanels, TheTutorialOpensOverEveryStartOfTheFirstLevelAndTheWinMovesTheCurrentLevel) {
    Data().highestLevelIndex = 20;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        UIManager::instance->OnHomeChallengeBtClk();
        Button(0).OnClick_LevelButton();
        Frame();
        ASSERT_TRUE(Shown(UIRicoletTutorialPanel::instance));
        EXPECT_EQ(UIManager::instance->TopPanel(), UIRicoletTutorialPanel::instance.get());
        UIRicoletTutorialPanel::instance->OnClick_SubmitBt();
        EXPECT_FALSE(Shown(UIRicoletTutorialPanel::instance));
        EXPECT_TRUE(Shown(UIPlayPanel::instance));
        if (round == 0) UIManager::instance->OnHomeBtClk(true, false);
    }
    // The tutorial is gone from the play screen: a shot at the enemy wins, and the list shows level 2
    // as the current one.
    Frames(30);
    ShootAt({3, 1.2f});
    ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }, 2));
    EXPECT_TRUE(Flow().wasWin);
    Frames(90);
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
    EXPECT_EQ((*Data().gameResults_Ricolet)[0], 1);
    UIManager::instance->OnHomeBtClk(true, false);
    Frames(5);
    UIManager::instance->OnHomeChallengeBtClk();
    EXPECT_EQ(Button(0).shownState, 1);
    EXPECT_EQ(Button(1).shownState, 2);
}

}  // namespace
