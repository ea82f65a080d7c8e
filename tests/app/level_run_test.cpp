// `korvane --level N --autoplay --headless` as the command line runs it: the loading scene, the game
// scene's boot, the level built past the home screen and played by the bot to its verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"
#include "engine/core/DateTime.h"
#include "game/core/GameDataFile.h"

namespace {

// `saved`: the save the run finds in its data folder; none, a first launch.
std::string RunLine(const std::vector<std::string>& args, int& code, const std::optional<GameData>& saved = {}) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("korvane-level-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    if (saved) {
        std::filesystem::create_directories(data);
        EXPECT_TRUE(GameDataFile::Save(data / "GameData.bin", *saved));
    }
    std::vector<std::string> all = args;
    for (const char* a : {"--headless", "--seed", "1", "--fixed-dt", "0.0333", "--loopback-services", "--data-dir"})
        all.emplace_back(a);
    all.push_back(data.string());
    const ParseResult parsed = ParseOptions(all);
    EXPECT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    code = app::Run(parsed.options);
    std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(data);
    return out;
}

TEST(LevelRun, TheBotWinsTheFirstLevelAndSaysSo) {
    int code = -1;
    const std::string out = RunLine({"--level", "0", "--autoplay"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Autoplay level 0: win"), std::string::npos) << out;
}

// A player who has won every level: the home screen behind the run opens the notice that random levels
// begin, and the run still plays the level asked for, from the bare play screen.
TEST(LevelRun, ASaveThatHasFinishedEveryLevelStillPlaysTheLevelAskedFor) {
    GameData finished = GameData::CreateNew("0.1.0", engine::DateTime::UtcNow().Ticks(), false);
    finished.levelIndex = finished.highestLevelIndex = 10000;  // past any catalogue
    int code = -1;
    const std::string out = RunLine({"--level", "0", "--autoplay"}, code, finished);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Autoplay level 0: win"), std::string::npos) << out;
}

TEST(LevelRun, APassiveHeroLosesTheSecondLevelAndExitsOne) {
    int code = -1;
    const std::string out = RunLine({"--level", "1", "--autoplay", "passive"}, code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("Autoplay level 1: loss"), std::string::npos) << out;
}

// A second start opens the daily missions over home by themselves; a challenge run still plays.
TEST(LevelRun, ASecondStartStillPlaysTheChallengeLevelAskedFor) {
    const GameData saved = GameData::CreateNew("0.1.0", engine::DateTime::UtcNow().Ticks(), false);
    int code = -1;
    const std::string out = RunLine({"--challenge", "0", "--autoplay"}, code, saved);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Autoplay challenge level 0: win"), std::string::npos) << out;
}

// From its last checkpoint the level is still won; a checkpoint it does not have is refused rather than
// quietly played from the start.
TEST(LevelRun, TheBotWinsFromTheCheckpointAskedForAndAMissingOneIsRefused) {
    int code = -1;
    std::string out = RunLine({"--level", "1", "--checkpoint", "1", "--autoplay"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Autoplay level 1: win"), std::string::npos) << out;
    out = RunLine({"--level", "1", "--checkpoint", "9", "--autoplay"}, code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("Level 1 has no checkpoint 9"), std::string::npos) << out;
}

TEST(LevelRun, ALevelOutsideTheCatalogueIsRefused) {
    int code = -1;
    const std::string out = RunLine({"--level", "999", "--autoplay"}, code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("Level 999 does not exist"), std::string::npos) << out;
}

}  // namespace
