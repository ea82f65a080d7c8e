/*
 * Exercises the analytics manager over a service that appends JSON lines to files, once with a
 * writable folder and once with a path that cannot be one. The manager is started by hand, and its
 * readiness arrives some frames later, so the tests wait for it with FramesUntil. Results are read
 * from two places: the captured log and the lines in the event and crash files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/services/JsonLinesAnalytics.h"

namespace {
class AnalyticsTest : public ServicesFixture {
protected:
    AnalyticsManager* analytics = nullptr;

    // The service is a static of the manager and outlives the test's objects, so it is dropped
    // here, after the engine has stopped, to keep it from reaching the next test.
    void TearDown() override {
        ServicesFixture::TearDown();
        AnalyticsManager::service.reset();
    }
    // The analytics manager over the JSON-lines service writing into `into`, not started yet.
    void Make(const std::filesystem::path& into) {
        // Declaring Make in this class hides the base template of the same name, hence the
        // qualified calls.
        remote = ServicesFixture::Make<RemoteConfigController>("RemoteConfigController");
        analytics = ServicesFixture::Make<AnalyticsManager>("AnalyticsManager");
        AnalyticsManager::service = std::make_shared<engine::JsonLinesAnalytics>(into);
    }
    // A file that does not exist gives an empty list, because the stream fails to open and the
    // loop never runs.
    std::vector<std::string> Lines(std::string_view file) const {
        std::vector<std::string> out;
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};
}  // namespace

TEST_F(AnalyticsTest, BeforeTheServicesAreReadyEventsAndScreensAreDroppedButErrorsStillReachTheLog) {
    Make(folder);
    Frame();
    EXPECT_FALSE(AnalyticsManager::servicesReady);  // the plug-ins have not started
    AnalyticsManager::LogEvent("Level_007_1");
    AnalyticsManager::LogScreenUse("Home", "UIHomePanel");
    AnalyticsManager::LogException(std::runtime_error("countdown text"));
    EXPECT_FALSE(log->Contains("LogEvent: Level_007_1"));
    EXPECT_FALSE(log->Contains("SetScreenName:Home,UIHomePanel"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "std::exception: countdown text"));

    analytics->OnStart();
    ASSERT_TRUE(FramesUntil([] { return AnalyticsManager::servicesReady; }));
    EXPECT_TRUE(log->Contains("Enabling data collection."));
    EXPECT_TRUE(log->Contains("Set user properties."));
    // The exception logged before the start reached the log but left nothing in the crash file,
    // which is why a single line is expected there at the end.
    EXPECT_TRUE(Lines(engine::JsonLinesAnalytics::kCrashesFile).empty());
    for (const std::string& line : Lines(engine::JsonLinesAnalytics::kEventsFile))
        EXPECT_EQ(line.find("Level_007_1"), std::string::npos);

    // The screen reported while not ready was remembered; it is what the return to the app re-sends.
    AnalyticsManager::LogScreenUse("", "");
    // Clearing the screen with empty names does not overwrite the remembered one, so this still
    // sends "Home".
    AnalyticsManager::LogLastScreenUse();
    AnalyticsManager::LogEvent("Level_007_1");
    AnalyticsManager::LogException("FormatException", "bad date");
    EXPECT_TRUE(log->Contains("SetScreenName:Clear"));
    EXPECT_TRUE(log->Contains("SetScreenName:Home,UIHomePanel"));
    EXPECT_TRUE(log->Contains("LogEvent: Level_007_1"));
    const std::vector<std::string> events = Lines(engine::JsonLinesAnalytics::kEventsFile);
    ASSERT_EQ(events.size(), 4u);  // the user property, the cleared screen, "Home", the event
    EXPECT_NE(events[2].find("\"Home\""), std::string::npos);
    EXPECT_NE(events[3].find("\"Level_007_1\""), std::string::npos);
    EXPECT_EQ(Lines(engine::JsonLinesAnalytics::kCrashesFile).size(), 1u);
}

TEST_F(AnalyticsTest, AFailedCheckLeavesTheGameWithoutAnalyticsOrRemoteFetches) {
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    Make(folder / "blocked");
    analytics->OnStart();
    // UnavailableOther is the status before the check has answered; any other value means the
    // result is in.
    ASSERT_TRUE(FramesUntil([&] { return analytics->dependencyStatus != engine::DependencyStatus::UnavailableOther; }));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"));
    // Outlasts the two seconds the remote configuration waits before its defaults, so wasLoaded
    // staying false is due to analytics never becoming ready.
    Seconds(3);
    EXPECT_FALSE(AnalyticsManager::servicesReady);
    EXPECT_FALSE(remote->wasLoaded);
    EXPECT_FALSE(log->Contains("Fetching data..."));
    AnalyticsManager::LogEvent("AD_REWARD");
    EXPECT_FALSE(log->Contains("LogEvent: AD_REWARD"));
}
