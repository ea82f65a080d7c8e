/*
 * Hands ParseOptions argument lists without a program name and reads back the result. An accepted
 * line must leave error empty before its options are looked at; a refused one only has to give
 * some non-empty error, so the messages may be reworded without touching these tests.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, ReadsTheCommandLine) {
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--fixed-dt", "0.02", "--seed", "7", "--data-dir",
                                  "/tmp/k", "--screenshot", "a.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.02);
    // Kept apart from the value, so a step that was asked for can be told from a default one.
    EXPECT_TRUE(r.options.fixedDtGiven);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/k");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_FALSE(r.options.level.has_value());
    EXPECT_FALSE(r.options.autoplay);
}

TEST(Options, ALevelCanBeStartedAndPlayedByTheBot) {
    ParseResult r = ParseOptions({"--level", "3", "--autoplay", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_TRUE(r.options.autoplay);
    // Level 0 is a real level: the optional equals 0 only when it holds a value, so this fails if
    // 0 is taken for "not given".
    EXPECT_EQ(ParseOptions({"--level", "0"}).options.level, 0);
    EXPECT_FALSE(r.options.autoplayPassive);
    // "passive" after --autoplay is its mode, not a stray argument; anywhere else it is refused.
    r = ParseOptions({"--autoplay", "passive", "--level", "12"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.autoplayPassive);
    EXPECT_EQ(r.options.level, 12);
    // Here the word follows the value of --level, not --autoplay, so it is a stray argument.
    EXPECT_NE(ParseOptions({"--level", "1", "passive"}).error, "");
    r = ParseOptions({"--level", "24", "--checkpoint", "2", "--autoplay"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.checkpoint, 2);
    EXPECT_FALSE(ParseOptions({"--level", "24"}).options.checkpoint.has_value());
}

TEST(Options, TheBotCanPlayFromTheHomeScreenWithScreenshotsOnF12) {
    ParseResult r = ParseOptions({"--autoplay", "--screenshot-dir", "shots", "--print-screens"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    // No level is the valid result here, yet "passive" without a level is among the refused lines
    // below.
    EXPECT_FALSE(r.options.level.has_value());
    EXPECT_EQ(r.options.screenshotDir, "shots");
    EXPECT_TRUE(r.options.printScreens);
}

TEST(Options, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--fixed-dt", "0"}, {"--fixed-dt", "2"},
        {"--seed", "x"}, {"--bogus"}, {"--data-dir"}, {"--level"}, {"--level", "-1"}, {"--level", "2x"},
        {"--autoplay", "--sandbox"}, {"--level", "1", "--showcase"}, {"--screenshot-dir"},
        {"--autoplay", "passive"}, {"--checkpoint", "1"}, {"--level", "3", "--checkpoint", "-1"},
        {"--level", "3", "--checkpoint"}, {"--challenge", "3", "--checkpoint", "0"},
    };
    // The failure message shows only the first argument, so cases that share a first flag look
    // alike in it.
    for (const auto& args : bad) EXPECT_NE(ParseOptions(args).error, "") << args[0];
}
