// The home screen: level label, logos, and the chapter strip with its boss points and pictures.
#include "game/ui/ProgressHome.h"
#include "game/ui/UIHomePanel.h"
#include "tests/game/ui/UISceneFixture.h"

// Drives the home screen on the booted scene and reads back its label, logos, sprites and colours.
// The strip tests write progress into Data().highestLevelIndex and call Setup() themselves,
// because the strip works out chapter, position and pictures from that value there. The boss
// levels are fixed by BootLevels(), so they must be chosen before the boot.
class HomeTest : public UISceneFixture {
protected:
    ProgressHome& Strip() { return *UIHomePanel::instance->progressHome; }
    // Counts by each point's own active flag, so the number holds even while a parent object is
    // hidden.
    int ShownPoints() {
        int n = 0;
        for (const auto& p : Strip().pointList) n += p->activeSelf();
        return n;
    }
};

TEST_F(HomeTest, FirstLaunchShowsLevelOneAndTheLogosAndOpensNoDialog) {
    BootLevels();
    UIHomePanel& home = *UIHomePanel::instance;
    EXPECT_EQ(home.levelTxt->text, "LEVEL 1");
    EXPECT_TRUE(home.logo->activeSelf());
    EXPECT_EQ(List(), std::vector<UIPanelAbstract*>{&home});

    home.DeactivePanel();
    home.ActivePanel();  // every later showing hides the logos
    EXPECT_FALSE(home.logo->activeSelf());
    EXPECT_FALSE(home.logoFade->activeSelf());
}

TEST_F(HomeTest, ChapterStripAcrossTheChangeToLongChapters) {
    // Levels 50 and 62 are boss levels: they stand in the strip of 50..64.
    BootLevels(70, {50, 62});
    struct Case {
        int highest, chapter, position, points;
    };
    // Chapters 0 to 4 hold ten levels and later ones fifteen. Index 49 is thus the last point of
    // chapter 4, 50 opens chapter 5, 64 (50 + 14) closes it and 65 opens chapter 6.
    for (Case c : {Case{49, 4, 9, 10}, Case{50, 5, 0, 15}, Case{64, 5, 14, 15}, Case{65, 6, 0, 15}}) {
        SCOPED_TRACE(c.highest);
        Data().highestLevelIndex = c.highest;
        Strip().Setup();
        EXPECT_EQ(Strip().currentChapter, c.chapter);
        EXPECT_EQ(Strip().currentLevelPosIndex, c.position);
        EXPECT_EQ(Strip().totalLvsPerChap, c.points);
        EXPECT_EQ(ShownPoints(), c.points);
        // Matched as literal text, so the spelling here has to stay the same as in the logged
        // message.
        EXPECT_TRUE(log->Contains("ProgessHome: Current chapter: " + std::to_string(c.chapter) +
                                  " - CurentLevel pos: " + std::to_string(c.position)));
    }

    Data().highestLevelIndex = 55;  // chapter 5: point 0 is level 50, point 12 level 62
    Strip().Setup();
    // Picture and badge are found by child order, 0 and 1, so reordering a point's children breaks
    // these checks.
    auto picture = [&](int i) { return Strip().pointList[i]->transform().GetChild(0)->gameObject().GetComponent<engine::Image>(); };
    auto badge = [&](int i) { return Strip().pointList[i]->transform().GetChild(1)->gameObject().GetComponent<engine::Image>(); };
    EXPECT_EQ(picture(0)->sprite, Strip().bossLevel);
    EXPECT_EQ(badge(0)->sprite, Strip().passBossLevel);  // passed
    EXPECT_EQ(picture(12)->sprite, Strip().bossLevel);
    EXPECT_EQ(badge(12)->sprite, Strip().nextBossLevel);  // coming
    EXPECT_TRUE(badge(12)->gameObject().activeSelf());
    EXPECT_EQ(picture(1)->sprite, Strip().normalLevel);
    EXPECT_FALSE(badge(1)->gameObject().activeSelf());
    // Index 55 stands at point 55 - 50 = 5, which puts point 4 behind it and point 6 ahead.
    EXPECT_EQ(picture(4)->color, Strip().passColor);
    EXPECT_EQ(picture(5)->color, Strip().currentColor);
    EXPECT_EQ(picture(6)->color, Strip().newColor);
}

TEST_F(HomeTest, ChapterPicturesFallBackToTheRandomPreviewBeyondTheList) {
    BootLevels();
    ASSERT_EQ(Strip().chapPreviews.size(), 8u);
    // Two fifteen-level chapters past index 50 give 5 + 2 = 7, the last of the eight pictures. The
    // next chapter would need entry 8, which the list does not have.
    Data().highestLevelIndex = 50 + 2 * 15;  // chapter 7
    Strip().Setup();
    EXPECT_EQ(Strip().currentChapImg->sprite, Strip().chapPreviews[7]);
    EXPECT_EQ(Strip().nextChapImg->sprite, Strip().randomPreview);
}
