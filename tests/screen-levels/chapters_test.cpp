// A mid-level frame of one level per chapter, in the window a phone's screen is: what a player must see
// at a glance is checked by regions of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Screen.h"

namespace {

using Pixel = screen::Picture::Pixel;

struct Shot {
    int level;
    int frame;  // at a slow phone's frame time; the bot plays
    const char* what;
};

// The frame of level N after this many frames: the loading screen, the run and the first fight are behind.
screen::Picture Take(const Shot& s, std::string& error) {
    const std::filesystem::path out = SCREEN_OUT;
    const std::string stem = "level" + std::to_string(s.level) + "-" + std::to_string(s.frame);
    const std::filesystem::path shot = out / (stem + ".png"), data = out / (stem + "-data");
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    const std::vector<std::string> args = {XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP,
                                           "--level", std::to_string(s.level), "--autoplay", "--fixed-dt", "0.0333",
                                           "--seed", "1", "--data-dir", data.string(), "--frames",
                                           std::to_string(s.frame), "--screenshot", shot.string()};
    if (screen::RunProgram(args) != 0) {
        error = "the game did not run to its frame";
        return {};
    }
    std::filesystem::remove_all(data);
    return screen::Load(shot, error);
}

bool Earth(Pixel p) { return p.r > p.b + 20 && p.g > p.b && p.r < 170; }
bool Bright(Pixel p) { return std::min({p.r, p.g, p.b}) > 190; }
bool Glow(Pixel p) { return p.g > p.r + 30 && p.g >= p.b; }
bool Vivid(Pixel p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 120; }

// How many distinct colours a box holds: figures are drawn in many, sky and skyline in few.
size_t Colours(const screen::Picture& pic, int x0, int y0, int x1, int y1) {
    std::vector<int> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = pic.At(x, y);
            seen.push_back(p.r << 16 | p.g << 8 | p.b);
        }
    std::sort(seen.begin(), seen.end());
    return static_cast<size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
}

class ChapterInAWindow : public testing::TestWithParam<Shot> {};

// In the second fight: the booth of the checkpoint just passed stands lit at the left, the hero in the
// middle, his enemies to the right, all on earth that runs to the bottom of the view.
TEST_P(ChapterInAWindow, TheSecondFightReadsAtAGlance) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    std::string error;
    const screen::Picture pic = Take(GetParam(), error);
    ASSERT_EQ(pic.width, 540) << error;
    ASSERT_EQ(pic.height, 960);
    EXPECT_GT(pic.Share(0, 620, 540, 800, Earth), 0.6f) << "earth below the figures";
    EXPECT_GT(pic.Share(10, 470, 150, 580, Bright), 0.08f) << "the booth's white body";
    EXPECT_GT(pic.Share(10, 420, 150, 500, Glow), 0.01f) << "its green light";
    EXPECT_GT(Colours(pic, 170, 470, 260, 580), 60u) << "the hero";
    EXPECT_GT(Colours(pic, 300, 330, 540, 580), 150u) << "the enemies ahead";
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterInAWindow,
                         testing::Values(Shot{12, 400, "rain"}, Shot{24, 400, "snow"}, Shot{36, 400, "moon"},
                                         Shot{48, 400, "night"}, Shot{52, 460, "rain"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A lucky-shop level as the hero runs up to its shop: the wheel and its sign stand ahead of him.
TEST(ShopInAWindow, TheLuckyShopStandsAheadOfTheHero) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    std::string error;
    const screen::Picture pic = Take({12, 1250, "shop"}, error);
    ASSERT_EQ(pic.width, 540) << error;
    EXPECT_GT(pic.Share(330, 470, 410, 550, Vivid), 0.3f) << "the wheel's colours";
    EXPECT_GT(Colours(pic, 170, 470, 260, 580), 60u) << "the hero";
}

}  // namespace
