// The challenge mode as a player meets it, in a window: a save with twenty main levels completed, the
// home screen's CHALLENGE button, the level list, level 1 with its tutorial, a real drag and release
// that fires at the enemy, the win panel, home, and the list again with level 2 as the current one.
// The list and the level while the finger aims are captured with F12 and looked at by regions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Screen.h"
#include "WindowGame.h"

namespace fs = std::filesystem;
using namespace window_game;

namespace {

using Pixel = screen::Picture::Pixel;
bool PassedGreen(Pixel p) { return p.g > 140 && p.r < 120 && p.b < 120; }           // a passed level
bool Amber(Pixel p) { return p.r > 200 && p.g > 140 && p.b < 90; }            // the current level
bool Slate(Pixel p) { return p.r > 35 && p.r < 80 && p.g > 40 && p.g < 80 && p.b > 55 && p.b < 110; }  // locked
bool Red(Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }     // the aim line
bool Earth(Pixel p) { return p.r > p.b + 20 && p.g > p.b && p.r < 150; }

// A finger pressed at `from`, dragged to `to` and lifted there, with frames passing in between.
void Drag(const Point& from, const Point& to, bool lift = true) {
    std::vector<std::string> args = {"/usr/bin/xdotool", "search", "--name", "^Korvane$", "mousemove", "--window",
                                     "%1", from.x, from.y, "mousedown", "1", "sleep", "0.3", "mousemove", "--window",
                                     "%1", to.x, to.y, "sleep", "0.6"};
    if (lift) {
        args.push_back("mouseup");
        args.push_back("1");
    }
    ASSERT_EQ(screen::RunProgram(args), 0);
}

}  // namespace

TEST(ChallengeOnScreen, FromTheHomeButtonThroughTheListAndAWinToTheNextCurrentLevel) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run, Debian packages xvfb and xdotool)";
    const fs::path out = SCREEN_OUT, data = out / "challenge-data", shots = out / "challenge-shots";
    fs::remove_all(data);
    fs::remove_all(shots);

    // A player who has reached main-mode level index 20 (and plays an earlier one again: the shipped
    // catalogue may hold fewer).
    ASSERT_EQ(screen::RunProgram({KORVANE_APP, "--headless", "--quick-load", "--frames", "200", "--seed", "1",
                                  "--loopback-services", "--data-dir", data.string()}),
              0);
    ASSERT_NO_FATAL_FAILURE(EditSave(data, out / "challenge-save0.json", [](nlohmann::json& save) {
        save["levelIndex"] = 3;
        save["highestLevelIndex"] = 20;
    }));

    RunningGame game(WindowArgs({}, data, shots), out / "challenge-run.txt");
    ASSERT_NO_FATAL_FAILURE(game.AwaitWindow());

    // A second start opens the daily missions over the home screen by themselves: a player closes them.
    Report missions;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIDailyMissionPanel", 1, {"Frame/CloseButton"},
                                        "the missions did not open by themselves at a second start", missions));
    Click(missions.buttons["Frame/CloseButton"]);
    Report home;
    ASSERT_NO_FATAL_FAILURE(
        AwaitScreen(game, "UIHomePanel", 1, {"Menu/Challenge/ChallengeButton"}, "the home screen never came", home));
    const Point challenge = home.buttons["Menu/Challenge/ChallengeButton"];
    Click(challenge);

    Report levels;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIRicoletPanel", 1, {"Frame/Levels/Level1", "Frame/Levels/Level2"},
                                        "the challenge button did not open the level list", levels));
    EXPECT_EQ(levels.log.find("Screen UIComingPanel"), std::string::npos) << "a player met \"coming soon\"";
    const fs::path list = Shoot(shots, 1);
    const Point level1 = levels.buttons["Frame/Levels/Level1"], level2 = levels.buttons["Frame/Levels/Level2"];
    Click(level1);

    Report tutorialScreen;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIRicoletTutorialPanel", 1, {"Frame/SubmitButton"},
                                        "the first challenge level opened no tutorial", tutorialScreen));
    const fs::path tutorial = Shoot(shots, 2);
    const Point submit = tutorialScreen.buttons["Frame/SubmitButton"];
    Click(submit);
    ASSERT_NE(game.WaitFor("Screen UIPlayPanel"), "") << "the tutorial did not give the play screen back";

    // Level 1: the hero on the left, the enemy on the right at the same height. The finger goes down
    // above the middle and drags to the enemy's chest; the aim is shot while it is held.
    const Point start{"300", "470"}, enemy{"433", "633"};
    Drag(start, enemy, false);
    const fs::path aiming = Shoot(shots, 3, false);
    ASSERT_EQ(screen::RunProgram({"/usr/bin/xdotool", "mouseup", "1"}), 0);

    Report end;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIEndGamePanel", 1, {"UIWinGamePanel/Frame/HomeButton"},
                                        "the shot won nothing", end));
    Click(end.buttons["UIWinGamePanel/Frame/HomeButton"]);
    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 2), "") << "the win panel did not lead home";
    Click(challenge);
    ASSERT_NE(game.WaitFor("Screen UIRicoletPanel", 2), "") << "the list did not open again";
    const fs::path listAgain = Shoot(shots, 4);
    EXPECT_EQ(game.Stop(), 0);

    // A button's frame colour, sampled in a ring inside its border.
    auto cell = [](const screen::Picture& pic, const Point& p, bool (*test)(Pixel)) {
        const int x = std::atoi(p.x.c_str()), y = std::atoi(p.y.c_str());
        return pic.Share(x - 26, y + 14, x + 26, y + 26, test);
    };
    {
        SCOPED_TRACE("the list, level 1 current");
        const screen::Picture pic = Look(list);
        EXPECT_GT(cell(pic, level1, Amber), 0.5f);
        EXPECT_GT(cell(pic, level2, Slate), 0.5f);  // not reached yet: locked
    }
    {
        SCOPED_TRACE("the tutorial");
        const screen::Picture pic = Look(tutorial);
        const int x = std::atoi(submit.x.c_str()), y = std::atoi(submit.y.c_str());
        EXPECT_GT(pic.Share(x - 60, y - 20, x + 60, y + 20, PassedGreen), 0.4f);  // its button
    }
    {
        SCOPED_TRACE("the level mid-shot");
        const screen::Picture pic = Look(aiming);
        EXPECT_GT(pic.Share(100, 600, 240, 622, Red), 0.03f);  // the aim line out of the gun
        EXPECT_GT(pic.Share(0, 700, 540, 800, Earth), 0.8f);   // the ground to the bottom
        EXPECT_GT(pic.Colours(540, 680), 60u);                 // the hero and the enemy standing
    }
    {
        SCOPED_TRACE("the list after the win, level 2 current");
        const screen::Picture pic = Look(listAgain);
        EXPECT_GT(cell(pic, level1, PassedGreen), 0.5f);
        EXPECT_GT(cell(pic, level2, Amber), 0.5f);
    }
    // The save: level 1 passed, level 2 current.
    const nlohmann::json after = DumpSave(KORVANE_SAVE_TOOL, data, out / "challenge-save1.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after.value("levelIndex_Ricolet", -1), 1);
}
