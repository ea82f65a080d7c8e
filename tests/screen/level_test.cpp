// The first level in a real window on Xvfb, played by the bot: it must end in a win (exit 0), and a
// frame from the middle of its first action must show the level - the earth under the figures, the
// hero and his enemy standing on it, the red aim line between them and the HUD's ammunition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Screen.h"

namespace {

std::vector<std::string> LevelZero(const std::filesystem::path& data) {
    return {XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP, "--level", "0", "--autoplay",
            "--fixed-dt", "0.0166", "--seed", "1", "--loopback-services", "--data-dir", data.string()};
}

}  // namespace

TEST(LevelInAWindow, TheBotWinsTheFirstLevel) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::filesystem::path data = std::filesystem::path(SCREEN_OUT) / "level0-data";
    std::filesystem::remove_all(data);
    EXPECT_EQ(screen::RunProgram(LevelZero(data)), 0);
}

TEST(LevelInAWindow, AFrameOfTheFirstActionShowsTheLevel) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::filesystem::path out = SCREEN_OUT;
    const std::filesystem::path shot = out / "level0-mid.png", data = out / "level0-mid-data";
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    // 228 frames: the hero has stopped at the first enemy, time runs slow and the aim line sweeps.
    std::vector<std::string> args = LevelZero(data);
    for (const char* a : {"--frames", "228", "--screenshot"}) args.emplace_back(a);
    args.push_back(shot.string());
    ASSERT_EQ(screen::RunProgram(args), 0);

    std::string error;
    const screen::Picture pic = screen::Load(shot, error);
    ASSERT_GT(pic.width, 0) << shot << ": " << error;
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    // The earth fills the lower half below the figures' feet.
    auto earth = [](screen::Picture::Pixel p) { return p.r > p.b + 20 && p.g > p.b && p.r < 150; };
    EXPECT_GT(pic.Share(0, 600, 540, 800, earth), 0.8f);
    // The band the figures stand in is full of detail: skyline, hero, enemy, guns.
    EXPECT_GT(pic.Colours(470, 580), 400u);
    // The aim line, red, between the hero and the enemy.
    auto red = [](screen::Picture::Pixel p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    EXPECT_GT(pic.Share(230, 500, 390, 580, red), 0.005f);
    // The HUD's full magazine at the bottom: brass cartridges.
    auto brass = [](screen::Picture::Pixel p) { return p.r > 180 && p.g > 120 && p.b < 120; };
    EXPECT_GT(pic.Share(100, 820, 440, 880, brass), 0.05f);
}

// The first level played by a person: the tutorial's hint has frozen the game at the first enemy, and
// the tapping hand is over the play area, pressed down on its fingertip with the tap burst around it.
TEST(LevelInAWindow, TheTutorialShowsItsTappingHandWhileItWaits) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::filesystem::path out = SCREEN_OUT;
    const std::filesystem::path shot = out / "level0-tutorial.png", data = out / "level0-tutorial-data";
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    // The hint shows at about frame 250; frame 318 falls on a press of the hand.
    const std::vector<std::string> args = {XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP, "--level", "0",
                                           "--fixed-dt", "0.0166", "--seed", "1", "--data-dir", data.string(),
                                           "--frames", "318", "--screenshot", shot.string()};
    ASSERT_EQ(screen::RunProgram(args), 0);

    std::string error;
    const screen::Picture pic = screen::Load(shot, error);
    ASSERT_GT(pic.width, 0) << shot << ": " << error;
    ASSERT_EQ(pic.width, 540);
    // Skin, undimmed by the veil, where the hand is (its fingertip taps at 56 % across, 47 % up).
    auto skin = [](screen::Picture::Pixel p) { return p.r > 200 && p.g > 140 && p.g < 225 && p.b > 90 && p.b < 200; };
    EXPECT_GT(pic.Share(260, 500, 360, 620, skin), 0.08f);
    // Its blue cuff below the palm.
    auto cuff = [](screen::Picture::Pixel p) { return p.b > 170 && p.r < 120; };
    EXPECT_GT(pic.Share(280, 580, 360, 630, cuff), 0.03f);
    // The tap burst: warm yellow sparks at the fingertip.
    auto spark = [](screen::Picture::Pixel p) { return p.r > 220 && p.g > 190 && p.b < 160; };
    EXPECT_GT(pic.Share(260, 480, 350, 560, spark), 0.02f);
    // The caption stays, white on the dimmed ground.
    auto white = [](screen::Picture::Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    EXPECT_GT(pic.Share(120, 650, 420, 695, white), 0.1f);
}
