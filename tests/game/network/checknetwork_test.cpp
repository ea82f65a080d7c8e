/*
 * Drives the internet check service inside a test engine, mostly with scripted ping answers and
 * once with real TCP connections to a loopback port. Tests create the service, step frames until
 * its first check reports through the static onCheckInternetDone event, then compare the collected
 * results, the hosts pinged and the log lines. The fixture's subscription stays in place when a
 * test starts the engine again for another case, so the loops that read results clear them first.
 * The service's fields have to be set before the first frame, because that frame starts it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "LoopbackListener.h"
#include "NetworkFixture.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/services/CheckNetwork.h"

using engine::LogCapture;

namespace {
class CheckNetworkTest : public NetworkFixture {
protected:
    std::vector<bool> results;  // every onCheckInternetDone, in order
    std::vector<std::string> pinged;
    std::map<std::string, int> answerMs;  // scripted ping times by host; missing = never answers
    engine::Event<void(bool)>::Token token = 0;

    void SetUp() override {
        NetworkFixture::SetUp();
        token = CheckNetwork::onCheckInternetDone.Add([this](bool ok) { results.push_back(ok); });
    }
    void TearDown() override {
        // The event is static and its handler captures this fixture, so it has to come off here; a
        // check in a later test would otherwise write into a destroyed object.
        CheckNetwork::onCheckInternetDone.Remove(token);
        NetworkFixture::TearDown();
    }

    // A service with scripted pings and no timer unless a test turns it on.
    CheckNetwork* MakeScripted(std::vector<std::string> hosts) {
        auto* check = Make<CheckNetwork>("CheckNetwork");
        // Nothing runs until the next frame, so the hosts, the timer switch and the ping factory
        // are all in place before the first check.
        check->hosts = std::move(hosts);
        check->checkNetworkUpdate = false;
        check->startPing = [this](const std::string& host) -> std::unique_ptr<engine::Ping> {
            // Recorded before the lookup, so a host that never answers still shows up in pinged.
            pinged.push_back(host);
            auto it = answerMs.find(host);
            return std::make_unique<ScriptedPing>(it == answerMs.end() ? -1 : it->second);
        };
        return check;
    }
};
}  // namespace

TEST_F(CheckNetworkTest, WithoutAnyNetworkTheAnswerIsFalseAtOnceAndNothingIsPinged) {
    engine::NetworkReachability::SetForTests(false);
    // This host would answer in 5 ms, well inside the timeout, so the false result has to come
    // from the missing network.
    answerMs["1.1.1.1"] = 5;
    CheckNetwork* check = MakeScripted({"1.1.1.1"});
    LogCapture log;
    Frame();  // starts: the first check
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Internetable: False"));

    std::optional<bool> answer;
    check->CheckInternet([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);  // in the call itself, no frame needed
    // One entry is from the start check and one from the direct call: a call with its own callback
    // raises the shared event as well.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(check->haveInternet);
    EXPECT_TRUE(pinged.empty());
}

TEST_F(CheckNetworkTest, APingCountsOnlyWhenItAnswersWithinTheTimeout) {
    struct Case {
        int ms;  // -1: never
        bool online;
    };
    // The timeout asserted below is 0.1 s, or 100 ms: answers after 20 and 90 ms count as online,
    // while 150 ms and no answer at all count as offline.
    for (const Case c : {Case{20, true}, Case{90, true}, Case{150, false}, Case{-1, false}}) {
        StartEngine();
        results.clear();
        answerMs.clear();
        if (c.ms >= 0) answerMs["10.0.0.1"] = c.ms;
        CheckNetwork* check = MakeScripted({"10.0.0.1"});
        ASSERT_FLOAT_EQ(check->timeout, 0.1f);
        LogCapture log;
        ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, kFrame, 60)) << c.ms;
        EXPECT_EQ(results.front(), c.online) << c.ms;
        EXPECT_EQ(check->haveInternet, c.online) << c.ms;
        EXPECT_TRUE(log.Contains(c.online ? "Internetable: True" : "Internetable: False")) << c.ms;
    }
}

TEST_F(CheckNetworkTest, TheFastestAnsweringHostIsKeptAfterTheFirstSuccessfulCheck) {
    struct Case {
        std::vector<int> ms;  // per host, -1 never; the first host must answer for the search to run
        std::string best;
    };
    const Case cases[] = {
        {{30, 12, 12}, "h1"},   // ties keep the earlier host
        {{20, -1, 25}, "h0"},
        {{90, 150, 95}, "h0"},  // the quickest on paper answered too late to count
        {{60, 40, 10}, "h2"},
    };
    for (const Case& c : cases) {
        StartEngine();
        answerMs.clear();
        pinged.clear();
        std::vector<std::string> hosts;
        for (size_t i = 0; i < c.ms.size(); ++i) {
            hosts.push_back("h" + std::to_string(i));
            if (c.ms[i] >= 0) answerMs[hosts.back()] = c.ms[i];
        }
        CheckNetwork* check = MakeScripted(hosts);
        LogCapture log;
        // The log line marks the end of the search, so the chosen host and the ping list are
        // compared only after it has appeared.
        ASSERT_TRUE(FramesUntil([&] { return CountStartingWith(log, "Ping Host: ") > 0; }, kFrame, 200));
        EXPECT_EQ(check->hostBestest, c.best);
        EXPECT_TRUE(check->wasSetHost);
        EXPECT_EQ(CountStartingWith(log, "Ping Host: "), 1);
        EXPECT_TRUE(log.Contains("Ping Host: " + c.best));
        // The first check, then every host once, in order.
        std::vector<std::string> expected{"h0"};
        // Three hosts give h0, h0, h1, h2: h0 comes twice because the search pings it again after
        // the first check.
        expected.insert(expected.end(), hosts.begin(), hosts.end());
        EXPECT_EQ(pinged, expected);
        // Later checks use the chosen host.
        check->CheckInternet(nullptr);
        // The ping starts inside the call, so the host is on the list without another frame, and a
        // null callback is accepted.
        EXPECT_EQ(pinged.back(), c.best);
    }
}

TEST_F(CheckNetworkTest, NoSearchWhileOffline) {
    CheckNetwork* check = MakeScripted({"h0", "h1"});  // nobody answers
    LogCapture log;
    Frames(120);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(check->wasSetHost);
    EXPECT_EQ(CountStartingWith(log, "Ping Host: "), 0);
    // The search follows a successful check only, so h1 is not tried even after 120 frames, 2 s of
    // game time.
    EXPECT_EQ(pinged, std::vector<std::string>{"h0"});
}

TEST_F(CheckNetworkTest, TheTimerRepeatsTheCheckInGameTime) {
    answerMs["h0"] = 5;
    CheckNetwork* check = MakeScripted({"h0"});
    check->checkNetworkUpdate = true;
    check->reloadTime = 1;
    // Ending half a second after the third tick keeps the count clear of a tick boundary, where a
    // frame of drift would change it.
    Frames(60 * 3 + 30);  // 3.5 s: the start check and three timed ones
    EXPECT_EQ(results.size(), 4u);
    engine::Time::timeScale = 0;  // paused: the timer stands still
    Frames(60 * 5);
    EXPECT_EQ(results.size(), 4u);
    engine::Time::timeScale = 1;
    // With the half second already run since the last tick, these 60 frames make 1.5 s: enough for
    // one more check, not for two.
    Frames(60);
    EXPECT_EQ(results.size(), 5u);
}

TEST_F(CheckNetworkTest, ReturningToTheFrontChecksAgainWhenAskedTo) {
    answerMs["h0"] = 5;
    CheckNetwork* check = MakeScripted({"h0"});
    Frames(30);
    ASSERT_EQ(results.size(), 1u);
    GameManager::onApplicationFocus.Invoke();
    Frames(30);
    EXPECT_EQ(results.size(), 2u);
    // Cleared while the service is already subscribed, so this shows that the flag is consulted
    // when the event arrives, not just at the start.
    check->checkNetworkFocus = false;
    GameManager::onApplicationFocus.Invoke();
    Frames(30);
    EXPECT_EQ(results.size(), 2u);
    engine::Destroy(&check->gameObject());
    Frame();
    GameManager::onApplicationFocus.Invoke();  // a destroyed service is no longer subscribed
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(CheckNetworkTest, RealTcpToALoopbackPort) {
    struct Case {
        bool listening;
        bool online;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        StartEngine();
        results.clear();
        LoopbackListener port(c.listening);
        auto* check = Make<CheckNetwork>("CheckNetwork");
        check->hosts = {"127.0.0.1"};
        check->pingPort = port.port();
        check->checkNetworkUpdate = false;
        check->timeout = 10;  // the engine's clock runs far slower than the wall here: no false timeout
        // Each frame advances the engine by 0.0001 s, so the 10 s timeout lies 100,000 frames away
        // and the real connection has wall time to succeed or be refused.
        ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 1e-4));
        EXPECT_EQ(results.front(), c.online) << c.listening;
        if (c.online) {
            LogCapture log;
            ASSERT_TRUE(FramesUntil([&] { return CountStartingWith(log, "Ping Host: ") > 0; }, 1e-4));
            EXPECT_TRUE(log.Contains("Ping Host: 127.0.0.1"));
        }
    }
}

TEST_F(CheckNetworkTest, SettingsAreReadWithBounds) {
    auto* check = Make<CheckNetwork>("CheckNetwork");
    EXPECT_TRUE(check->ReadSettings(KORVANE_DATA_DIR));
    EXPECT_EQ(check->hosts.size(), 3u);
    EXPECT_EQ(check->pingPort, 443);
    EXPECT_FLOAT_EQ(check->timeout, 0.1f);
    EXPECT_FLOAT_EQ(check->reloadTime, 30.f);

    // The 5 is not a string, 70000 is above the highest TCP port, 65535, and a reloadTime of 0 is
    // refused; the first host and the timeout are valid.
    std::ofstream(folder / "services.json")
        << R"({"CheckNetwork": {"hosts": ["127.0.0.1", 5], "pingPort": 70000, "reloadTime": 0, "timeout": 0.5}})";
    LogCapture log;
    // A single bad value is enough for a false return, yet the valid values from the same file are
    // still applied.
    EXPECT_FALSE(check->ReadSettings(folder));
    EXPECT_EQ(check->hosts, std::vector<std::string>{"127.0.0.1"});  // the good entries stay
    // Refused values leave the port and the reload time as they stood after the first read, 443
    // and 30.
    EXPECT_EQ(check->pingPort, 443);
    EXPECT_FLOAT_EQ(check->reloadTime, 30.f);
    EXPECT_FLOAT_EQ(check->timeout, 0.5f);
}
