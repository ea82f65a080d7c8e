// The in-play HUD: ammunition icons, stage markers, boss banner and bar, the tutorial lock of its buttons.
#include "game/core/GameController.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelMap.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIPlayBulletOn.h"
#include "game/ui/UIPlayPanel.h"
#include "tests/game/ui/UISceneFixture.h"

// Checks the in-play HUD by calling its event handlers directly and counting which icons, markers
// and bars are active. Play() has to run first, since it opens the panel from home. Several tests
// set the global time scale to 0 to prove that an animation runs on real time, so the frames
// stepped afterwards still have to move it.
class PlayHudTest : public UISceneFixture {
protected:
    UIPlayPanel& Hud() { return *UIPlayPanel::instance; }
    int Lit() {
        int n = 0;
        for (const auto& on : Hud().bulletOns) n += on->gameObject().activeSelf();
        return n;
    }
    // This overload hides the fixture's Shown() for panels inside this class, so an unqualified
    // call here accepts only a list of objects.
    int Shown(const std::vector<engine::Weak<engine::GameObject>>& objects) {
        int n = 0;
        for (const auto& o : objects) n += o->activeSelf();
        return n;
    }
    // Gives the first marker that carries the highlighted sprite, or -1 when none does.
    int Highlighted() {
        for (size_t i = 0; i < Hud().stageImgs.size(); ++i)
            if (Hud().stageImgs[i]->sprite == Hud().stageSprs[1]) return static_cast<int>(i);
        return -1;
    }
    void Play() {
        Manager().OnHomePlayBtClk();
        Frame();
    }
};

TEST_F(PlayHudTest, StageMarkersFollowTheCheckpoints) {
    BootLevels();
    Play();
    ASSERT_EQ(GameplayController::instance->GetLevelMap()->GetCheckPointTriggersCount(), 2);
    // Two checkpoints split the level into three stages, one marker more than there are triggers.
    EXPECT_EQ(Shown(Hud().stages), 3);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_TRUE(Hud().playFakePanel->gameObject().activeSelf());  // the cover fades out over a quarter second
    Frames(16);
    EXPECT_FALSE(Hud().playFakePanel->gameObject().activeSelf());
    for (int checkpoint : {0, 1}) {
        GameplayController::instance->checkPointIndex = checkpoint;
        Hud().OnTrigger_Checkpoint(checkpoint);
        // Passing checkpoint 0 enters the second stage, so the highlight moves to marker 1.
        EXPECT_EQ(Highlighted(), checkpoint + 1);
    }
}

TEST_F(PlayHudTest, BulletsLightOneByOneInRealTimeAndGoOutFromTheEnd) {
    BootLevels();
    Play();
    const int total = PlayerController::instance->GetAmmoTotal();
    // The two-shot step below would pass a negative count with fewer bullets.
    ASSERT_GE(total, 2);
    EXPECT_EQ(Shown(Hud().bullets), total);
    Frames(60);
    ASSERT_EQ(Lit(), total);

    // The first argument is the number left: with six bullets, 4 of 6 puts out icons 4 and 5.
    Hud().OnFire(total - 2, total);  // two shots: the last two icons go out
    Frames(30);
    EXPECT_EQ(Lit(), total - 2);
    EXPECT_FALSE(Hud().bulletOns[total - 1]->gameObject().activeSelf());
    EXPECT_TRUE(Hud().bulletOns[0]->gameObject().activeSelf());
    Hud().OnFire(0, total);  // the last bullet: every icon still lit goes out
    Frames(30);
    EXPECT_EQ(Lit(), 0);

    // Paused, the icons light up again on real time: one every 0.075 s.
    Manager().OnPlayPauseBtClk();
    ASSERT_EQ(engine::Time::timeScale, 0);
    Manager().OnPauseResumeBtClk();
    engine::Time::timeScale = 0;  // as if still paused: the lighting does not care
    // The refill follows the player's own count, not the 0 last passed to OnFire().
    const int left = PlayerController::instance->GetAmmoLeft();
    // The first icon lights on resuming, before any frame runs. Each 0.08 s frame then exceeds the
    // 0.075 s interval and adds one, up to the bullets left.
    EXPECT_EQ(Lit(), left > 0 ? 1 : 0);
    Frame(0.08);
    EXPECT_EQ(Lit(), std::min(left, 2));
    Frame(0.08);
    EXPECT_EQ(Lit(), std::min(left, 3));
    Frames(40, 0.08);
    EXPECT_EQ(Lit(), left);
}

TEST_F(PlayHudTest, BossBannerOnlyAtTheFirstOpeningAndTheBarEasesInRealTime) {
    BootLevels(4, {2});
    // Boot has already built the first level, so the boss level must be selected and created
    // before play starts.
    Data().levelIndex = Data().highestLevelIndex = 2;
    Manager().CreateLevel(true);
    Play();
    EXPECT_TRUE(Hud().bossFight->activeSelf());
    EXPECT_TRUE(Hud().boss->activeSelf());
    Frames(400);
    EXPECT_FLOAT_EQ(Hud().healthImg->fillAmount(), 1);

    // 50 of 200 health left should settle at a fill of 0.25.
    Hud().OnBossTakeDamage(50, 200);
    engine::Time::timeScale = 0;  // eases on real time
    Frames(400);
    EXPECT_NEAR(Hud().healthImg->fillAmount(), 0.25f, 1e-3);
    engine::Time::timeScale = 1;
    // With a maximum of 0 the ratio cannot be computed, so the bar is expected to run empty
    // despite the 10 left.
    Hud().OnBossTakeDamage(10, 0);  // no maximum: empty
    Frames(400);
    EXPECT_NEAR(Hud().healthImg->fillAmount(), 0, 1e-3);

    Manager().OnPlayPauseBtClk();
    Manager().OnPauseResumeBtClk();
    EXPECT_FALSE(Hud().bossFight->activeSelf());  // not again after pause
    EXPECT_TRUE(Hud().boss->activeSelf());
}

TEST_F(PlayHudTest, DuringATutorialHintHomePauseAndSkipAreSilentAndDoNothing) {
    BootLevels();
    Play();
    Hud().isTutorial = true;
    // Dropping the clips recorded so far keeps earlier sounds, such as the play button's, out of
    // the count.
    AudioManager::instance->playedClips.clear();
    Hud().OnClick_PauseButton();
    Hud().OnClick_HomeButton();
    Hud().OnClick_SkipButton();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(Top(), UIPlayPanel::instance.get());
    EXPECT_FALSE(Controller().isPause);

    Hud().isTutorial = false;
    // The same button now clicks once and pauses, which shows that the flag alone was holding it
    // back.
    Hud().OnClick_PauseButton();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Top(), UIPausePanel::instance.get());
}
