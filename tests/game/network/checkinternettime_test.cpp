/*
 * Checks how the time service turns a web page's headers into UTC and local time, and when it uses
 * the device clock instead. A loopback server answers with headers chosen by the test, while the
 * device clock is pinned to another year so the two sources cannot be confused. The service
 * fetches once when it starts, and frames are run until its static event reports the result. Later
 * fetches come from a direct call or from a finished network check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "LoopbackHttpServer.h"
#include "LoopbackListener.h"
#include "NetworkFixture.h"
#include "engine/core/Log.h"
#include "game/services/CheckInternetTime.h"
#include "game/services/CheckNetwork.h"

using engine::DateTime;
using engine::LogCapture;

namespace {
const DateTime kDeviceUtc(2030, 6, 1, 8, 0, 0);

class CheckInternetTimeTest : public NetworkFixture {
protected:
    LoopbackHttpServer http;
    // Atomic because the server's handler counts on its own thread while the test reads the value.
    std::atomic<int> requests{0};
    // The headers the page answers with; empty = left out.
    std::string date, expires;
    std::vector<DateTime> raised;
    engine::Event<void(DateTime)>::Token token = 0;

    void SetUp() override {
        NetworkFixture::SetUp();
        DateTime::SetClockForTests(kDeviceUtc);
        // The route is registered before the server starts, and it reads the header strings at
        // each request, so a test can change them between fetches.
        http.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            if (!date.empty()) res.set_header("Date", date);
            if (!expires.empty()) res.set_header("Expires", expires);
            res.set_content("<html></html>", "text/html");
        });
        http.Start();
        token = CheckInternetTime::onGetInternetTimeDone.Add([this](DateTime t) { raised.push_back(t); });
    }
    void TearDown() override {
        // The event is static and its handler points into this fixture, so it must be removed
        // before the fixture goes away.
        CheckInternetTime::onGetInternetTimeDone.Remove(token);
        NetworkFixture::TearDown();
    }

    // The address has to be in place before the first frame, since that is when the service starts
    // its first fetch.
    CheckInternetTime* MakeService(const std::string& url) {
        auto* service = Make<CheckInternetTime>("CheckInternetTime");
        service->getTimeUrl = url;
        return service;
    }
};
}  // namespace

TEST_F(CheckInternetTimeTest, TheHeadersGiveTheTimeAndAnythingElseFallsBackToTheDevice) {
    const DateTime pageUtc(2024, 3, 5, 14, 3, 9);
    struct Case {
        const char* what;
        std::string date, expires;
        std::optional<DateTime> utc;    // nothing: the device's UTC time
        std::optional<DateTime> local;  // as UTC before the device's zone is applied; nothing: the device's local time
    };
    // Date supplies UTC and Expires supplies local time, each falling back on its own. Expires
    // counts only with a numeric offset: 15:03:09 +01:00 and 09:03:09 -0500 both mean 14:03:09
    // UTC, while the GMT form is passed over. 5 March 2024 was a Tuesday, so the date marked Wed
    // is rejected.
    const Case cases[] = {
        {"both readable", "Tue, 05 Mar 2024 14:03:09 GMT", "Tue, 05 Mar 2024 15:03:09 +01:00", pageUtc, pageUtc},
        {"usual Expires in GMT", "Tue, 05 Mar 2024 14:03:09 GMT", "Tue, 05 Mar 2024 14:03:09 GMT", pageUtc, {}},
        {"Date in another format", "2024-03-05T14:03:09Z", "-1", {}, {}},
        {"day name does not fit", "Wed, 05 Mar 2024 14:03:09 GMT", "0", {}, {}},
        {"no date headers", "", "", {}, {}},
        {"only Expires", "", "Tue, 05 Mar 2024 09:03:09 -0500", {}, pageUtc},
    };
    for (const Case& c : cases) {
        StartEngine();
        raised.clear();
        date = c.date;
        expires = c.expires;
        CheckInternetTime* service = MakeService(http.Url("/"));
        // Capturing begins before the first frame, so the lines of the first fetch are included.
        LogCapture log;
        ASSERT_TRUE(FramesUntil([&] { return !raised.empty(); })) << c.what;
        const DateTime utc = c.utc.value_or(kDeviceUtc);
        // The page's moment is converted with the zone of the machine running the test, so the
        // expectation holds in any zone.
        const DateTime local = c.local ? c.local->ToLocalTime() : DateTime::Now();
        EXPECT_EQ(service->currentUtcTime, utc) << c.what;
        EXPECT_EQ(service->currentLocalTime, local) << c.what;
        EXPECT_EQ(raised, std::vector<DateTime>{utc}) << c.what;
        // The prefixes are checked separately because one time can come from the page while the
        // other comes from the device.
        EXPECT_TRUE(log.Contains((c.utc ? "Internet Utc Time: " : "Offline Utc Time: ") + utc.ToString())) << c.what;
        EXPECT_TRUE(log.Contains((c.local ? "Internet Local Time: " : "Offline Local Time: ") + local.ToString()))
            << c.what;
    }
}

TEST_F(CheckInternetTimeTest, APageThatCannotBeReachedGivesTheDeviceClock) {
    LoopbackListener closed(false);
    date = "Tue, 05 Mar 2024 14:03:09 GMT";
    CheckInternetTime* service = MakeService("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    Frame();  // started: the first fetch is under way
    std::optional<DateTime> answer;
    LogCapture log;
    // A second fetch is asked for while the first may still be running. Both must finish, which is
    // why two events and two of each log line are expected, though the callback belongs to this
    // one alone.
    service->GetInternetTime([&](DateTime t) { answer = t; });
    ASSERT_TRUE(FramesUntil([&] { return answer.has_value() && raised.size() == 2; }));
    EXPECT_EQ(*answer, kDeviceUtc);
    EXPECT_EQ(log.Count("Offline Utc Time: " + kDeviceUtc.ToString()), 2);
    EXPECT_EQ(log.Count("Offline Local Time: " + DateTime::Now().ToString()), 2);
    // The page server has a good date ready, and zero requests prove that the answer did not come
    // from it.
    EXPECT_EQ(requests, 0);
}

TEST_F(CheckInternetTimeTest, ASuccessfulCheckFetchesAgainOnlyWhenAutoCheckIsOn) {
    date = "Tue, 05 Mar 2024 14:03:09 GMT";
    struct Case {
        bool autoCheckTime;
        bool internetable;
        int fetches;
    };
    // A repeat fetch needs both the option and a positive check result; the other two cases each
    // lack one of them.
    for (const Case c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, true, 1}}) {
        StartEngine();
        raised.clear();
        requests = 0;
        CheckInternetTime* service = MakeService(http.Url("/"));
        service->autoCheckTime = c.autoCheckTime;
        ASSERT_TRUE(FramesUntil([&] { return raised.size() == 1; }));
        // Wiped so that the right time below can only have been written by the second fetch.
        service->currentUtcTime = DateTime();
        CheckNetwork::onCheckInternetDone.Invoke(c.internetable);
        if (c.fetches == 2) {
            ASSERT_TRUE(FramesUntil([&] { return raised.size() == 2; }));
            EXPECT_EQ(service->currentUtcTime, DateTime(2024, 3, 5, 14, 3, 9));
        } else {
            // Absence cannot be waited for, so 30 frames give an unwanted fetch the chance to show
            // itself.
            Frames(30);
            EXPECT_EQ(raised.size(), 1u);
        }
        EXPECT_EQ(requests, c.fetches) << c.autoCheckTime << c.internetable;
    }
}
