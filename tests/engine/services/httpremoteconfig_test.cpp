/*
 * Runs the remote configuration client against a web server on the local machine whose answer each
 * test chooses. A test sets the status, body and retry header, calls Fetch, which blocks until the
 * client has reported, and then looks at the client's info and values. Fetched values take effect
 * after Activate and not before. The throttling test sets the clock by hand, so the two minutes
 * pass at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"
#include "LoopbackListener.h"
#include "engine/core/DateTime.h"
#include "engine/services/HttpRemoteConfig.h"

using engine::DateTime;
using engine::FetchFailureReason;
using engine::FetchOutcome;
using engine::HttpRemoteConfig;
using engine::LastFetchStatus;

namespace {
class HttpRemoteConfigTest : public ::testing::Test {
protected:
    LoopbackHttpServer http;
    // Atomic because the handler counts on a server thread while the test reads. It shows whether
    // a fetch went out to the server at all.
    std::atomic<int> requests{0};
    // These fields are read by the handler when a request comes in, so a test sets them before it
    // fetches. No lock is used, as the tests change them between fetches and not during one.
    int status = 200;
    std::string body = "{}";
    std::string retryAfter;

    void SetUp() override {
        http.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = status;
            if (!retryAfter.empty()) res.set_header("Retry-After", retryAfter);
            res.set_content(body, "application/json");
        });
        http.Start();
    }
    // The test clock is static, so a time left set would carry over into later tests.
    void TearDown() override { DateTime::ResetClockForTests(); }

    // The outcome, and whether it came on another thread than the caller's.
    static std::pair<FetchOutcome, bool> Fetch(HttpRemoteConfig& config) {
        std::promise<std::pair<FetchOutcome, std::thread::id>> done;
        // The callback records its own thread next to the outcome, so the caller can tell whether
        // it ran somewhere else.
        config.Fetch(0, [&](FetchOutcome o) { done.set_value({o, std::this_thread::get_id()}); });
        // Blocks until the callback has run; the promise it refers to is a local of this function.
        auto [outcome, thread] = done.get_future().get();
        return {outcome, thread != std::this_thread::get_id()};
    }
};
}  // namespace

TEST_F(HttpRemoteConfigTest, FetchedValuesBecomeTextOnceActivatedAndDefaultsFillTheRest) {
    body = R"({"AdSetting_level": "2,20,50,100", "CheckAdEnable": 0, "update_everyweek": true,
              "listgame": [{"id": 1}], "version": null})";
    HttpRemoteConfig config(http.Url("/config"), 5);
    config.SetDefaults({{"level_show_rate", "10,25"}, {"AdSetting_level", "default"}});
    EXPECT_EQ(Fetch(config), std::make_pair(FetchOutcome::Completed, true));
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    // The fetch has succeeded, but the default stays visible until Activate, so values do not
    // change under a running game.
    EXPECT_EQ(config.GetValue("AdSetting_level").text, "default");  // not active yet
    EXPECT_EQ(config.GetValue("AdSetting_level").source, engine::ValueSource::Default);

    ASSERT_TRUE(config.Activate());
    // Text is taken over as it is, while other JSON becomes text: 0 gives "0", true gives "true",
    // null gives an empty text, and the list is written without its spaces. A key missing from the
    // answer falls back to its default, and one unknown to both has the source Static.
    EXPECT_EQ(config.GetValue("AdSetting_level").text, "2,20,50,100");
    EXPECT_EQ(config.GetValue("CheckAdEnable").text, "0");
    EXPECT_EQ(config.GetValue("update_everyweek").text, "true");
    EXPECT_EQ(config.GetValue("listgame").text, R"([{"id":1}])");
    EXPECT_EQ(config.GetValue("version").text, "");
    EXPECT_EQ(config.GetValue("level_show_rate").text, "10,25");
    EXPECT_EQ(config.GetValue("AdSetting_level").source, engine::ValueSource::Remote);
    EXPECT_EQ(config.GetValue("missing").source, engine::ValueSource::Static);
}

TEST_F(HttpRemoteConfigTest, AnswersThatAreNotABoundedObjectFailAndChangeNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // A hundred nested lists, properly closed, so it is the depth that gets refused and not the
    // syntax.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The "too big" body is a string of kMaxBody characters plus nine for the object around it, so
    // it exceeds the limit while being valid JSON.
    for (const Case& c : {Case{"server error", 500, "{}"}, Case{"not JSON", 200, "<html>"},
                          Case{"a list", 200, "[1, 2]"}, Case{"too deep", 200, R"({"a": )" + deep + "}"},
                          Case{"too big", 200, R"({"a": ")" + std::string(HttpRemoteConfig::kMaxBody, 'x') + "\"}"},
                          Case{"an empty key", 200, R"({"": 1})"}}) {
        SCOPED_TRACE(c.what);
        status = c.status;
        body = c.body;
        // A new client for each case, so Activate returning false means that this answer left
        // nothing to activate.
        HttpRemoteConfig config(http.Url("/config"), 5);
        EXPECT_EQ(Fetch(config).first, FetchOutcome::Faulted);
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Unknown);
        EXPECT_FALSE(config.Activate());
    }
}

TEST_F(HttpRemoteConfigTest, NoAddressOrNoServerFailsAsAnOfflineDeviceWould) {
    // Supplies the port for the second address and lives until the loop has finished with it.
    LoopbackListener closed(false);
    for (const std::string& url : {std::string(), "http://127.0.0.1:" + std::to_string(closed.port()) + "/config"}) {
        SCOPED_TRACE(url);
        HttpRemoteConfig config(url, 5);
        EXPECT_EQ(Fetch(config).first, FetchOutcome::Faulted);
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Unknown);
    }
}

TEST_F(HttpRemoteConfigTest, AThrottlingServerHoldsTheFetchesUntilItsRetryTime) {
    const DateTime now(2026, 5, 1, 12, 0, 0);
    DateTime::SetClockForTests(now);
    status = 429;
    retryAfter = "120";
    HttpRemoteConfig config(http.Url("/config"), 5);
    EXPECT_EQ(Fetch(config).first, FetchOutcome::Faulted);
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The header's 120 seconds are counted from the test clock: 12:00:00 becomes 12:02:00.
    EXPECT_EQ(config.Info().throttledEndTime, now + engine::TimeSpan::FromSeconds(120));

    // The server would answer normally from here on, so the failure at 119 seconds comes from the
    // client holding back. The request count staying at 1 confirms it.
    status = 200;
    retryAfter.clear();
    DateTime::SetClockForTests(now + engine::TimeSpan::FromSeconds(119));
    EXPECT_EQ(Fetch(config).first, FetchOutcome::Faulted);  // without asking the server
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(requests, 1);

    // The hold ends at the exact retry time: at 120 seconds the fetch goes out and is the second
    // request.
    DateTime::SetClockForTests(now + engine::TimeSpan::FromSeconds(120));
    EXPECT_EQ(Fetch(config).first, FetchOutcome::Completed);
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(requests, 2);
}
