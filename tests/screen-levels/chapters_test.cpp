// A mid-level frame of one level per chapter, in the window a phone's screen is: what a player must see
// at a glance is checked by regions of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Screen.h"

namespace {

using Pixel = screen::Picture::Pixel;

struct Shot {
    int level;
    int frame;  // at a slow phone's frame time; the bot plays
    const char* what;
    uint32_t ground = 0;  // the colour of the chapter's ground just below its top
    bool day = false;     // under the day sky rather than a night or storm
};

void PrintTo(const Shot& s, std::ostream* os) { *os << "level " << s.level << " frame " << s.frame << " (" << s.what << ")"; }

// The frame of level N after this many frames: the loading screen, the run and the first fight are behind.
screen::Picture Take(const Shot& s, std::string& error) {
    const std::filesystem::path out = SCREEN_OUT;
    const std::string stem = "level" + std::to_string(s.level) + "-" + std::to_string(s.frame);
    const std::filesystem::path shot = out / (stem + ".png"), data = out / (stem + "-data");
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    const std::vector<std::string> args = {XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP,
                                           "--level", std::to_string(s.level), "--autoplay", "--fixed-dt", "0.0333",
                                           "--seed", "1", "--loopback-services", "--data-dir", data.string(), "--frames",
                                           std::to_string(s.frame), "--screenshot", shot.string()};
    if (screen::RunProgram(args) != 0) {
        error = "the game did not run to its frame";
        return {};
    }
    std::filesystem::remove_all(data);
    return screen::Load(shot, error);
}

// Within a small distance of 0xRRGGBB: the ground's gradient darkens slowly, rain streaks over it.
bool Near(Pixel p, uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
    return std::abs(p.r - r) < 28 && std::abs(p.g - g) < 28 && std::abs(p.b - b) < 28;
}
bool DaySky(Pixel p) { return p.b > 170 && p.b > p.r + 40; }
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
    const uint32_t ground = GetParam().ground;
    EXPECT_GT(pic.Share(0, 620, 540, 800, [ground](Pixel p) { return Near(p, ground); }), 0.6f)
        << "the chapter's ground below the figures";
    const float sky = pic.Share(0, 200, 540, 420, DaySky);
    if (GetParam().day)
        EXPECT_GT(sky, 0.6f) << "a blue day sky above";
    else
        EXPECT_LT(sky, 0.1f) << "no daylight in a night or a storm";
    EXPECT_GT(pic.Share(10, 470, 150, 580, Bright), 0.08f) << "the booth's white body";
    EXPECT_GT(pic.Share(10, 420, 150, 500, Glow), 0.01f) << "its green light";
    EXPECT_GT(Colours(pic, 170, 470, 260, 580), 60u) << "the hero";
    EXPECT_GT(Colours(pic, 300, 330, 540, 580), 150u) << "the enemies ahead";
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterInAWindow,
                         testing::Values(Shot{12, 400, "rain, stone", 0x7f7468}, Shot{24, 400, "snow", 0xaabad1},
                                         Shot{36, 400, "moon, sand", 0xcda86a},
                                         Shot{48, 400, "day, grass", 0x6a4b34, true},
                                         Shot{52, 460, "storm, asphalt", 0x3c3d45}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A lucky-shop level as the hero runs up to its shop: the wheel and its sign stand ahead of him.
TEST(ShopInAWindow, TheLuckyShopStandsAheadOfTheHero) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    std::string error;
    const screen::Picture pic = Take({12, 1515, "shop"}, error);
    ASSERT_EQ(pic.width, 540) << error;
    EXPECT_GT(pic.Share(330, 470, 410, 550, Vivid), 0.3f) << "the wheel's colours";
    EXPECT_GT(Colours(pic, 170, 470, 260, 580), 60u) << "the hero";
}

}  // namespace
