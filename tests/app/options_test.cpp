#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, ReadsTheCommandLine) {
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--fixed-dt", "0.02", "--seed", "7", "--data-dir",
                                  "/tmp/k", "--screenshot", "a.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.02);
    EXPECT_TRUE(r.options.fixedDtGiven);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/k");
    EXPECT_EQ(r.options.screenshot, "a.png");
}

TEST(Options, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--fixed-dt", "0"}, {"--fixed-dt", "2"},
        {"--seed", "x"}, {"--bogus"}, {"--data-dir"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseOptions(args).error, "") << args[0];
}
