/*
 * Tests how remote settings are fetched, stored in PlayerPrefs and applied to the rule that allows
 * interstitials. A loopback HTTP server answers with the status and body a test has chosen, and
 * the analytics manager starts the remote configuration once it is running itself. The rule is
 * tested through Allowed, which sets the level, the time since the last interstitial and the level
 * count before asking. Fetch tests wait for a log line, since the answer arrives some frames after
 * the boot.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LoopbackHttpServer.h"
#include "ServicesFixture.h"
#include "engine/platform/Application.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "game/ui/UILockLevelPanel.h"

using engine::PlayerPrefs;

namespace {
class RemoteConfigTest : public ServicesFixture {
protected:
    LoopbackHttpServer http;
    // The request handler reads status and body when a request arrives, so a test sets them before
    // it boots.
    int status = 200;
    std::string body = "{}";
    AnalyticsManager* analytics = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        http.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        http.Start();
    }
    void TearDown() override {
        // The engine is stopped first, so the static analytics service is released when the
        // objects using it are no longer running.
        ServicesFixture::TearDown();
        AnalyticsManager::service.reset();
    }

    // The boot of the plug-ins: ads (no providers), analytics with its remote configuration at `url`.
    void Boot(const std::string& url) {
        StartAds(true, [&] {
            remote->service = std::make_shared<engine::HttpRemoteConfig>(url, 5);
            analytics = Make<AnalyticsManager>("AnalyticsManager");
            // Assigned inside the arrange step, before analytics->OnStart() below needs it; the
            // false passed to StartAds leaves the remote configuration unstarted until then.
            AnalyticsManager::service = std::make_shared<engine::JsonLinesAnalytics>(folder);
        }, false);
        analytics->OnStart();
    }
    // Boots against the loopback server and waits for the fetch to be handled.
    void BootAndFetch() {
        Boot(http.Url("/config"));
        // Either outcome ends the wait, so a failed fetch does not use up the whole frame bound. A
        // failed ASSERT here leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(FramesUntil([&] {
            return log->Contains("Remote Config set new") || log->Contains(engine::LogLevel::Error, "Fetch failed for unknown reason");
        }));
    }

    // The rule's inputs: the level reached, seconds since the last interstitial (none: never), levels since.
    bool Allowed(int level, std::optional<int> elapsed, int count, bool isReward = false) {
        // Levels count from 1 and the stored index from 0, so level 50 is stored as 49.
        gameData->data.highestLevelIndex = level - 1;
        // The last show is written as a time in the past: an elapsed value of 52 stores the moment
        // 52 seconds before now. Without a value the key is removed, which stands for never having
        // shown one.
        if (elapsed)
            PlayerPrefs::SetString("TimeToShowAds",
                                   (engine::DateTime::Now() - engine::TimeSpan::FromSeconds(*elapsed)).ToString());
        else
            PlayerPrefs::DeleteKey("TimeToShowAds");
        remote->countGame = count;
        remote->isReward = isReward;
        return remote->IsAllowShowInter();
    }
};
}  // namespace

TEST_F(RemoteConfigTest, TheDefaultTiersNeedTheLevelTheGapAndTheCount) {
    StartAds();
    EXPECT_FALSE(Allowed(50, 1000, 10));  // the defaults are not applied yet
    remote->SetupDefaultRemoteConfig();
    // With the defaults in place the ads manager adds no wait of its own, and the gap is left to
    // the remote rule.
    EXPECT_FLOAT_EQ(ads->interstitialTAdWaitTime, 0);
    struct Case {
        int level;
        std::optional<int> elapsed;
        int count;
        bool isReward;
        bool allowed;
    };
    // The cases sit on both sides of each limit. Level 1 is below the first tier and is refused
    // whatever the other inputs are. From level 2 it takes 52 seconds and 5 levels, at 20 it takes
    // 48 seconds, at 50 it takes 42 seconds and 4 levels, and at 100 it takes 40 seconds. A reward
    // user at level 100 has to wait 65 seconds, and level 2000 still uses the limits of level 100.
    for (const Case& c : {Case{1, 1000, 10, false, false}, Case{2, 52, 5, false, true}, Case{2, 51, 5, false, false},
                          Case{2, 52, 4, false, false}, Case{19, 52, 5, false, true}, Case{20, 48, 5, false, true},
                          Case{20, 47, 5, false, false}, Case{50, 42, 4, false, true}, Case{50, 42, 3, false, false},
                          Case{100, 40, 4, false, true}, Case{100, 39, 4, false, false},
                          Case{2000, 40, 4, false, true}, Case{100, 64, 4, true, false}, Case{100, 65, 4, true, true},
                          Case{2, std::nullopt, 5, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", elapsed " << c.elapsed.value_or(-1) << ", count "
                                          << c.count << (c.isReward ? ", reward user" : ""));
        EXPECT_EQ(Allowed(c.level, c.elapsed, c.count, c.isReward), c.allowed);
    }
    // The same generous inputs that a paying-free player would pass are refused once ads are
    // turned off in the save.
    gameData->data.haveAds = false;
    EXPECT_FALSE(Allowed(50, 1000, 10));
}

TEST_F(RemoteConfigTest, JustAfterAnInterstitialTheRuleWaitsForBothTheGapAndTheCount) {
    StartAds();
    remote->SetupDefaultRemoteConfig();
    sdk->Loaded(AdFormat::Interstitial);
    Frame();
    remote->countGame = 5;
    // Index 9 is level 10, in the tier that asks for 52 seconds and 5 levels; the steps below use
    // exactly these limits.
    gameData->data.highestLevelIndex = 9;
    PlayerPrefs::DeleteKey("TimeToShowAds");
    ASSERT_TRUE(remote->IsAllowShowInter());
    ASSERT_TRUE(ads->ShowInterstitial());
    // The show has reset the count to 0 and stamped the time, so both conditions fail at this
    // point.
    EXPECT_FALSE(remote->IsAllowShowInter());

    remote->countGame = 5;  // the levels, but not the time
    EXPECT_FALSE(remote->IsAllowShowInter());
    // Moves the clock forward by exactly the tier's gap, leaving the count as the one condition
    // still open.
    engine::DateTime::SetClockForTests(engine::DateTime::UtcNow() + engine::TimeSpan::FromSeconds(52));
    remote->countGame = 4;  // the time, but not the levels
    EXPECT_FALSE(remote->IsAllowShowInter());
    remote->countGame = 5;
    EXPECT_TRUE(remote->IsAllowShowInter());
}

TEST_F(RemoteConfigTest, AFetchedValueIsCopiedByItsKindAndFaultyIntegersKeepOrDefault) {
    // Stored before the boot so that the unreadable "weekly" has an earlier value to fall back on;
    // the expected 1 below is this one.
    PlayerPrefs::SetInt("update_everyweek", 1);
    body = R"({"AdSetting_time_reward": "12", "update_everyweek": "weekly", "version": "",
               "ads_inter_allow_home": 0, "ads_inter_allow_gameover": " 0 ", "Unlock_Ricolet_Level": "many",
               "CheckAdEnable": "no", "listgame": "[{\"id\": \"a\"}]", "free_user_setting_option": "",
               "AdSetting_play": "3,3,3,3"})";
    BootAndFetch();
    EXPECT_TRUE(log->Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log->Contains("update_everyweek: weekly"));
    struct Int {
        const char* key;
        int value;
    };
    // Text that holds a number is converted, even with spaces around it: "12" gives 12 and " 0 "
    // gives 0. The fallback of -100 is none of the expected values, so a missing key cannot pass
    // for a stored one.
    for (Int c : {Int{"AdSetting_time_reward", 12}, Int{"update_everyweek", 1}, Int{"ads_inter_allow_home", 0},
                  Int{"ads_inter_allow_gameover", 0}, Int{"Unlock_Ricolet_Level", 20}, Int{"CheckAdEnable", 1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -100), c.value);
    }
    struct Text {
        const char* key;
        std::string value;
    };
    // "version" came empty: the app's own, written with the new save, stays.
    for (const Text& c : {Text{"version", std::string(engine::Application::version())}, Text{"level_show_rate", "10,20"}, Text{"listgame", R"([{"id": "a"}])"},
                   Text{"free_user_setting_option", "50,50"}, Text{"blacklist_ads_level", "100,150,200,300"},
                   Text{"blacklist_ads_time", "90,85,80,75"}, Text{"AdSetting_play", "3,3,3,3"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "unset"), c.value);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("ads_inter_allow_replay"));  // not in the answer: the consumer's default
    // The text is also parsed into the list the controller works with, not just stored.
    EXPECT_EQ(remote->adSetting_play_list, (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(remote->adSetting_time_reward, 12);
}

TEST_F(RemoteConfigTest, ATwoEntryLevelListRefusesEveryInterstitialAndReportsTheError) {
    body = R"({"AdSetting_level": "2,20"})";
    BootAndFetch();
    EXPECT_EQ(PlayerPrefs::GetString("AdSetting_level"), "2,20");
    // Cleared so that the count of one entry covers the rule's own error and nothing from the
    // boot.
    log->Clear();
    // Level, time and count would all pass under the default tiers, so the refusal comes from the
    // list having too few entries.
    EXPECT_FALSE(Allowed(50, 1000, 10));
    EXPECT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries().front().level, engine::LogLevel::Error);
    EXPECT_TRUE(std::filesystem::exists(folder / engine::JsonLinesAnalytics::kCrashesFile));
}

TEST_F(RemoteConfigTest, WithoutAConfiguredAddressTheGameRunsOnTheDefaultsOnceAnalyticsIsUp) {
    Boot("");
    // Both values are in PlayerPrefs straight after the boot, before a single frame has run,
    // whereas the interstitial rule still refuses.
    EXPECT_EQ(PlayerPrefs::GetString("level_show_rate"), "10,25");
    EXPECT_EQ(PlayerPrefs::GetInt("Unlock_Ricolet_Level"), 20);
    EXPECT_EQ(remote->defaults, (std::map<std::string, std::string>{{"level_show_rate", "10,25"}}));
    EXPECT_FALSE(Allowed(50, 1000, 10));
    Seconds(1.9);  // the defaults wait 2 seconds, and then for the analytics service
    EXPECT_FALSE(Allowed(50, 1000, 10));
    ASSERT_TRUE(FramesUntil([&] { return log->Contains(engine::LogLevel::Error, "Fetch failed for unknown reason"); }));
    EXPECT_TRUE(log->Contains("Remote Config set default"));
    EXPECT_TRUE(log->Contains("Fetch encountered an error."));
    // The failed fetch does not undo the defaults, and the rule now works with them.
    EXPECT_TRUE(Allowed(50, 1000, 10));
}

TEST_F(RemoteConfigTest, AFailedOrThrottledFetchAppliesNothing) {
    struct Case {
        int status;
        const char* line;
    };
    for (Case c : {Case{500, "Fetch failed for unknown reason"}, Case{429, "Fetch throttled until "}}) {
        SCOPED_TRACE(c.status);
        status = c.status;
        body = R"({"AdSetting_level": "5,6,7,8"})";
        Boot(http.Url("/config"));
        ASSERT_TRUE(FramesUntil([&] {
            // The text is compared by its beginning because the throttled message goes on after
            // "until ".
            for (const engine::LogEntry& e : log->entries())
                if (e.level == engine::LogLevel::Error && e.text.starts_with(c.line)) return true;
            return false;
        }));
        EXPECT_FALSE(PlayerPrefs::HasKey("AdSetting_level"));
        EXPECT_FALSE(log->Contains("Remote Config set new"));
        // The next case boots a whole new set of objects, so this engine is stopped first.
        // Clearing the log keeps the first case's error from ending the second case's wait early.
        StopEngine();
        StartEngine();
        log->Clear();
    }
}

TEST_F(RemoteConfigTest, GetIntValueReadsOneEntryOrAnswersMinusTwo) {
    PlayerPrefs::SetString("level_show_rate", "10,25");
    PlayerPrefs::SetString("odd", " 7 , x,");
    struct Case {
        const char* key;
        int index, value;
    };
    // " 7 , x," splits into three entries: the first is trimmed to 7, while the letter and the
    // empty last one both answer -2. An index outside the list, negative or too large, and a
    // missing key give the same -2.
    for (Case c : {Case{"level_show_rate", 0, 10}, Case{"level_show_rate", 1, 25}, Case{"level_show_rate", 2, -2},
                   Case{"level_show_rate", -1, -2}, Case{"odd", 0, 7}, Case{"odd", 1, -2}, Case{"odd", 2, -2},
                   Case{"missing", 0, -2}}) {
        SCOPED_TRACE(::testing::Message() << c.key << "[" << c.index << "]");
        EXPECT_EQ(RemoteConfigController::GetIntValue(c.key, c.index), c.value);
    }
}

// Fresh settings reach the level-lock panel without opening it or marking the player a free user,
// which would switch the interstitial rule to its stricter lists.
TEST_F(RemoteConfigTest, FreshSettingsRefreshTheClosedLockPanelWithoutOpeningIt) {
    UILockLevelPanel* lock = nullptr;
    StartAds(true, [&] {
        remote->service = std::make_shared<engine::HttpRemoteConfig>(http.Url("/config"), 5);
        analytics = Make<AnalyticsManager>("AnalyticsManager");
        AnalyticsManager::service = std::make_shared<engine::JsonLinesAnalytics>(folder);
        lock = Make<UILockLevelPanel>("UILockLevelPanel");
        lock->gameObject().SetActive(false);
    }, false);
    // Called by hand on a panel that is already inactive, before the fetch, so the new settings
    // have to reach a panel that is initialised but closed.
    lock->OnStart();
    body = R"({"free_user_setting_level_check": "7,8", "free_user_setting_ads_inter_require": "1,2"})";
    analytics->OnStart();
    ASSERT_TRUE(FramesUntil([&] { return log->Contains("Remote Config set new"); }));
    EXPECT_EQ(lock->levelChecks, (std::vector<int>{7, 8}));
    EXPECT_EQ(lock->countChecks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("FreeAdUser"));
    // The level list is still the normal one, which shows that the free-user lists have not been
    // switched in.
    EXPECT_EQ(remote->adSetting_level, "2,20,50,100,150");
}
