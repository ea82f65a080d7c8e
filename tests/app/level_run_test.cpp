// `korvane --level N --autoplay --headless` as the command line runs it: the loading scene, the game
// scene's boot, the level built past the home screen and played by the bot to its verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"

namespace {

std::string RunLine(const std::vector<std::string>& args, int& code) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("korvane-level-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> all = args;
    for (const char* a : {"--headless", "--seed", "1", "--fixed-dt", "0.0333", "--data-dir"}) all.emplace_back(a);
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

TEST(LevelRun, APassiveHeroLosesTheSecondLevelAndExitsOne) {
    int code = -1;
    const std::string out = RunLine({"--level", "1", "--autoplay", "passive"}, code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("Autoplay level 1: loss"), std::string::npos) << out;
}

TEST(LevelRun, ALevelOutsideTheCatalogueIsRefused) {
    int code = -1;
    const std::string out = RunLine({"--level", "999", "--autoplay"}, code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("Level 999 does not exist"), std::string::npos) << out;
}

}  // namespace
