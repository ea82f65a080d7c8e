// The browser build as a phone's player meets it, in Debian's headless Chromium: home screen, a touch on
// PLAY, the bot's win of level 1, a reload that keeps the level reached and the gold. drive.mjs plays it
// and keeps the pictures and the save's bytes; they are checked here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/GameDataFile.h"
#include "screen/Screen.h"

namespace fs = std::filesystem;
using Pixel = screen::Picture::Pixel;

namespace {

bool Orange(Pixel p) { return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 80; }  // the play button
bool Gold(Pixel p) { return p.r > 200 && p.g > 160 && p.b < 120; }               // coins
bool White(Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }
bool Brass(Pixel p) { return p.r > 180 && p.g > 120 && p.b < 120; }  // cartridges of the HUD

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

screen::Picture Picture(const fs::path& file) {
    std::string error;
    screen::Picture pic = screen::Load(file, error);
    EXPECT_EQ(pic.width, 540) << file << " " << error;
    EXPECT_EQ(pic.height, 960) << file;
    return pic;
}

GameData SaveIn(const fs::path& file) {
    const GameDataFile::ReadResult r = GameDataFile::Read(ReadText(file));
    EXPECT_TRUE(r.data) << file << ": " << r.error;
    return r.data.value_or(GameData{});
}

void ExpectHome(const screen::Picture& pic) {
    if (pic.width != 540 || pic.height != 960) return;
    EXPECT_GT(pic.Share(150, 620, 390, 680, Orange), 0.5f);  // the play button
    EXPECT_GT(pic.Share(20, 30, 60, 75, Gold), 0.2f);        // the header's coin
    EXPECT_GT(pic.Share(160, 260, 380, 305, White), 0.1f);   // the level label
    EXPECT_GT(pic.Colours(430, 580), 200u);                  // the level behind, hero and skyline
}

}  // namespace

TEST(WebBuildInChromium, BootsToHomeTouchStartsLevelOneTheBotWinsAndAReloadKeepsLevelAndGold) {
    const fs::path app = KORVANE_WEB_APP;
    ASSERT_TRUE(fs::exists(app / "korvane.wasm"))
        << app << " holds no browser build: scripts/web/build.sh makes it (./test runs it)";
    ASSERT_STRNE(KORVANE_NODE, "") << "node is not installed";
    const fs::path out = WEB_OUT;
    fs::remove_all(out);
    const std::string source = KORVANE_SOURCE_DIR;
    const int code = screen::RunProgram({KORVANE_NODE, source + "/tests/web/drive.mjs", "--app", app.string(), "--out",
                                         out.string(), "--serve", source + "/scripts/web/serve.py"});
    const std::string log = ReadText(out / "log.txt");
    if (code == 3) GTEST_SKIP() << "Chromium cannot start here:\n" << log;
    ASSERT_EQ(code, 0) << log;
    // The page's clips are compressed; every one of them must still load.
    EXPECT_EQ(log.find("Audio clip"), std::string::npos) << log;
    EXPECT_NE(log.find("OnStart AudioManager"), std::string::npos) << log;

    ExpectHome(Picture(out / "home.png"));
    ExpectHome(Picture(out / "home-reloaded.png"));
    const screen::Picture level = Picture(out / "level.png");
    if (level.width == 540 && level.height == 960) {
        EXPECT_LT(level.Share(150, 620, 390, 680, Orange), 0.05f);  // the home screen has gone
        EXPECT_GT(level.Share(100, 820, 440, 880, Brass), 0.05f);   // the HUD's full magazine
        EXPECT_GT(level.Colours(470, 580), 300u);                   // skyline, hero, enemy, guns
    }

    const GameData won = SaveIn(out / "save-won.bin");
    const GameData reloaded = SaveIn(out / "save-reloaded.bin");
    EXPECT_EQ(won.levelIndex, 1) << "the win of the first level moves the player on";
    EXPECT_GT(won.gold, 0);
    EXPECT_EQ(reloaded.levelIndex, won.levelIndex);
    EXPECT_EQ(reloaded.gold, won.gold);
}
