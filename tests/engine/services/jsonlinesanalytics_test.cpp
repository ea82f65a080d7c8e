/*
 * Drives JsonLinesAnalytics against a real temporary folder and reads back the JSON files it
 * leaves there. The first test follows the calls in order: a dependency check, switching
 * collection on, then logging, with records made before the switch expected to be missing from the
 * files. The second points the object at a path that cannot become a folder. Both wait for the
 * check's answer through one helper, and the folder is removed before and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/JsonLinesAnalytics.h"

using engine::DependencyStatus;
using engine::JsonLinesAnalytics;

namespace {
class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-analytics-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Blocks until the callback has run, on whichever thread that is. The lambda refers to the
    // local promise, so returning before the answer would leave it with a dead reference.
    static DependencyStatus Check(JsonLinesAnalytics& a) {
        std::promise<DependencyStatus> reported;
        a.CheckAndFixDependencies([&](DependencyStatus s) { reported.set_value(s); });
        return reported.get_future().get();
    }

    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        // A record split over two lines would make parse throw and fail the test, while a missing
        // file just gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};
}  // namespace

TEST_F(JsonLinesAnalyticsTest, RecordsAreAppendedOnlyOnceCollectionIsOn) {
    const std::filesystem::path data = folder / "data";
    JsonLinesAnalytics analytics(data);  // the folder is made by the check
    analytics.LogEvent("before");
    EXPECT_EQ(Check(analytics), DependencyStatus::Available);
    // Once the check has answered, a later one answers at once, on the caller's thread.
    std::thread::id answeredOn;
    analytics.CheckAndFixDependencies([&](DependencyStatus) { answeredOn = std::this_thread::get_id(); });
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    analytics.LogEvent("still before");
    analytics.SetCollectionEnabled(true);

    analytics.LogEvent("AD_REWARD");
    analytics.SetCurrentScreen("Home", "UIHomePanel");
    analytics.SetCurrentScreen("", "");
    analytics.RecordException("FormatException", "bad date");
    // Outside text stays one record: quotes, line breaks and broken UTF-8 are escaped or replaced.
    analytics.LogEvent("odd \"name\"\nsecond line \xff");

    const std::vector<nlohmann::json> events = Lines(data / JsonLinesAnalytics::kEventsFile);
    // One event, two screens and the odd event make four; the two earlier LogEvent calls left
    // nothing. ASSERT stops here on a wrong count, before the indexing below.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["type"], "event");
    EXPECT_EQ(events[0]["name"], "AD_REWARD");
    EXPECT_EQ(events[1]["type"], "screen");
    EXPECT_EQ(events[1]["name"], "Home");
    EXPECT_EQ(events[1]["class"], "UIHomePanel");
    EXPECT_EQ(events[2]["name"], "");
    EXPECT_EQ(events[3]["name"], "odd \"name\"\nsecond line \uFFFD");
    EXPECT_TRUE(events[0].contains("time"));

    const std::vector<nlohmann::json> crashes = Lines(data / JsonLinesAnalytics::kCrashesFile);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]["type"], "non_fatal");
    EXPECT_EQ(crashes[0]["exception"], "FormatException");
    EXPECT_EQ(crashes[0]["message"], "bad date");
}

TEST_F(JsonLinesAnalyticsTest, AFolderThatCannotBeWrittenIsReportedUnavailable) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // analytics is given its path.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    JsonLinesAnalytics analytics(folder / "blocker");
    EXPECT_EQ(Check(analytics), DependencyStatus::UnavailableMissing);
}
