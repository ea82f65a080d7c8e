// The showcase in a real window on Xvfb: it runs 300 frames of fixed time and writes its last frame. The
// picture must be the whole portrait window and show the scene: the interface's HUD and bottom sheet, and a
// world full of colour between them - not one flat colour, not an empty window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Screen.h"

TEST(Showcase, ItsScreenshotShowsTheWorldAndTheInterface) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::filesystem::path out = SCREEN_OUT;
    const std::filesystem::path shot = out / "showcase.png", data = out / "showcase-data";
    std::filesystem::remove(shot);
    ASSERT_EQ(screen::RunProgram({XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP, "--showcase", "--frames", "300",
                          "--fixed-dt", "0.0166", "--seed", "1", "--data-dir", data.string(), "--screenshot", shot.string()}),
              0);

    std::string error;
    const screen::Picture pic = screen::Load(shot, error);
    ASSERT_GT(pic.width, 0) << shot << ": " << error;
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    EXPECT_GT(pic.Colours(0, pic.height), 2000u) << "a drawn scene, not a flat colour";
    // The world between the HUD and the sheet: sky, figures, props, all soft-edged.
    EXPECT_GT(pic.Colours(100, 520), 1000u);
    // The HUD's gold counter at the top left: gold coin and figures.
    auto gold = [](screen::Picture::Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    EXPECT_GT(pic.Share(0, 0, 180, 70, gold), 0.08f);
    // The sheet over the lower part: mostly the panel's blues, and the green play button at the bottom.
    auto blue = [](screen::Picture::Pixel p) { return p.b > p.r + 15 && p.b > p.g; };
    EXPECT_GT(pic.Share(0, 560, 540, 960, blue), 0.4f);
    auto green = [](screen::Picture::Pixel p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; };
    EXPECT_GT(pic.Share(150, 880, 390, 960, green), 0.2f);
}
