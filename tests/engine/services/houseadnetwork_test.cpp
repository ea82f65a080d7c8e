/*
 * Drives the house ad network through loading, showing and closing ads, and compares the notices a
 * listener collects with the expected sequence. Time moves by calls to Tick, so delays and
 * countdowns are tested without real waiting. Notices arrive on another thread, which is why the
 * tests call WaitIdle before they look at the listener. Settings are handed over when the network
 * is constructed, so a test changes them before that. The last test leaves the network aside and
 * checks how creatives are read from JSON.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/HouseAdNetwork.h"

using engine::Ad;
using engine::AdFormat;
using engine::HouseAdCreative;
using engine::HouseAdNetwork;
using engine::HouseAdSettings;

namespace {

// Writes down every notice as one word, and the threads they came on.
class Recorder : public engine::AdListener {
public:
    // Returns a copy taken under the lock, because the network's thread may still be adding
    // notices.
    std::vector<std::string> Notices() {
        std::lock_guard lock(mutex_);
        return notices_;
    }
    // An empty list gives false, so a run in which no notice arrived cannot pass as one with the
    // right thread.
    bool AllOffThread(std::thread::id main) {
        std::lock_guard lock(mutex_);
        for (std::thread::id id : threads_)
            if (id == main) return false;
        return !threads_.empty();
    }

    void OnAdLoaded(AdFormat) override { Note("loaded"); }
    void OnAdFailedToLoad(AdFormat, const std::string& m) override { Note("load failed: " + m); }
    void OnAdOpened(AdFormat) override { Note("opened"); }
    void OnAdFailedToShow(AdFormat, const std::string& m) override { Note("show failed: " + m); }
    void OnAdClosed(AdFormat) override { Note("closed"); }
    void OnAdLeftApplication(AdFormat) override { Note("left"); }
    void OnUserEarnedReward() override { Note("reward"); }

private:
    void Note(std::string what) {
        std::lock_guard lock(mutex_);
        // Text and thread id are added under one lock, so the two lists stay the same length and
        // in step.
        notices_.push_back(std::move(what));
        threads_.push_back(std::this_thread::get_id());
    }
    std::mutex mutex_;
    std::vector<std::string> notices_;
    std::vector<std::thread::id> threads_;
};

// The order matters to the no-fill case that takes element 0 as a list holding just a banner.
std::vector<HouseAdCreative> OneOfEach() {
    return {{"b", AdFormat::Banner, "Banner", "", 0x111111, 0x222222},
            {"i", AdFormat::Interstitial, "Inter", "text", 0x333333, 0x444444},
            {"r", AdFormat::Rewarded, "Reward", "text", 0x555555, 0x666666}};
}

class HouseAdNetworkTest : public ::testing::Test {
protected:
    // No latency, so a load is answered without a Tick. The close delay of 3 s and the reward time
    // of 15 s are the numbers the ticks below are measured against.
    HouseAdSettings settings = [] {
        HouseAdSettings s;
        s.latency = 0;
        s.closeDelay = 3;
        s.rewardSeconds = 15;
        return s;
    }();
    std::unique_ptr<HouseAdNetwork> network;
    Recorder listener;

    void Start(std::vector<HouseAdCreative> creatives = OneOfEach()) {
        network = std::make_unique<HouseAdNetwork>(settings, std::move(creatives));
        network->Initialize("app");
    }
    // WaitIdle lets the answer to the load arrive, so the ad is loaded on return, provided latency
    // is 0 and the settings cause no failure.
    std::unique_ptr<Ad> Loaded(AdFormat format) {
        std::unique_ptr<Ad> ad = network->CreateAd(format, "unit", &listener);
        ad->Load();
        network->WaitIdle();
        return ad;
    }
};

}  // namespace

TEST_F(HouseAdNetworkTest, AnInterstitialClosesOnlyAfterItsDelayAndReportsOnItsOwnThread) {
    Start();
    std::unique_ptr<Ad> ad = Loaded(AdFormat::Interstitial);
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Show());
    network->WaitIdle();
    EXPECT_FALSE(ad->IsLoaded());  // shown once
    HouseAdNetwork::Screen s = network->Snapshot();
    EXPECT_TRUE(s.fullScreen);
    ASSERT_TRUE(s.creative);
    EXPECT_EQ(s.creative->title, "Inter");
    EXPECT_FALSE(s.closable);

    // 2.9 s is just short of the 3 s delay, so closing is refused and no notice is sent. The next
    // 0.2 s brings the total to 3.1 s.
    network->Tick(2.9f);
    EXPECT_FALSE(network->CloseFullScreen());
    network->Tick(0.2f);
    EXPECT_TRUE(network->Snapshot().closable);
    EXPECT_TRUE(network->CloseFullScreen());
    network->WaitIdle();
    EXPECT_FALSE(network->Snapshot().fullScreen);
    EXPECT_EQ(listener.Notices(), (std::vector<std::string>{"loaded", "opened", "closed"}));
    EXPECT_TRUE(listener.AllOffThread(std::this_thread::get_id()));
}

TEST_F(HouseAdNetworkTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    Start();
    {
        std::unique_ptr<Ad> ad = Loaded(AdFormat::Rewarded);
        ASSERT_TRUE(ad->Show());
        // 15 minus 14 leaves exactly 1 second. Closing is allowed at this point, but it costs the
        // reward: "closed" follows "opened" directly.
        network->Tick(14.f);
        EXPECT_EQ(network->Snapshot().remaining, 1.f);
        EXPECT_TRUE(network->CloseFullScreen());  // skipped a second early
        network->WaitIdle();
        EXPECT_EQ(listener.Notices(), (std::vector<std::string>{"loaded", "opened", "closed"}));
    }
    std::unique_ptr<Ad> ad = Loaded(AdFormat::Rewarded);
    ASSERT_TRUE(ad->Show());
    // The fifteenth tick reaches the reward time and the sixteenth goes past it, yet "reward" may
    // appear once. The listener is shared by both rounds, so the final list begins with the three
    // notices of the first.
    for (int i = 0; i < 16; ++i) network->Tick(1.f);  // earned once, however long it stays
    EXPECT_TRUE(network->Snapshot().rewardEarned);
    EXPECT_TRUE(network->CloseFullScreen());
    network->WaitIdle();
    EXPECT_EQ(listener.Notices(), (std::vector<std::string>{"loaded", "opened", "closed", "loaded", "opened", "reward",
                                                            "closed"}));
}

TEST_F(HouseAdNetworkTest, TheSettingsGiveNoFillAndFailures) {
    struct Case {
        const char* what;
        bool noFill, loadFailure, showFailure;
        std::vector<HouseAdCreative> creatives;
        std::vector<std::string> notices;  // after a load and, when loaded, a show
    };
    // The three flags are noFill, loadFailure and showFailure, in that order. The third row sets
    // none of them, but offers just a banner to an interstitial request, which must end like a no
    // fill.
    const std::vector<Case> cases = {
        {"no fill", true, false, false, OneOfEach(), {"load failed: No fill"}},
        {"load failure", false, true, false, OneOfEach(), {"load failed: Network error"}},
        {"nothing of that format", false, false, false, {OneOfEach()[0]}, {"load failed: No fill"}},
        {"show failure", false, false, true, OneOfEach(), {"loaded", "show failed: Show failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.noFill = c.noFill;
        settings.loadFailure = c.loadFailure;
        settings.showFailure = c.showFailure;
        Recorder recorder;
        // Built anew for each case, because the changed settings reach the network through its
        // constructor.
        network = std::make_unique<HouseAdNetwork>(settings, c.creatives);
        network->Initialize("app");
        std::unique_ptr<Ad> ad = network->CreateAd(AdFormat::Interstitial, "unit", &recorder);
        ad->Load();
        network->WaitIdle();
        // Read before Show, since showing uses the ad up. In the show failure case Show still
        // returns true, and the failure comes later as a notice.
        const bool loaded = ad->IsLoaded();
        EXPECT_EQ(ad->Show(), loaded);
        network->WaitIdle();
        EXPECT_FALSE(network->Snapshot().fullScreen);
        EXPECT_EQ(recorder.Notices(), c.notices);
        // The ad goes before its recorder does and before the next round replaces the network it
        // came from.
        ad.reset();
    }
}

TEST_F(HouseAdNetworkTest, TheBannerSitsOnScreenUntilHiddenAndAClickOpensIt) {
    Start();
    std::unique_ptr<Ad> banner = Loaded(AdFormat::Banner);
    ASSERT_TRUE(banner->Show());
    EXPECT_TRUE(network->Snapshot().bannerVisible);
    ASSERT_TRUE(network->Snapshot().banner);
    EXPECT_EQ(network->Snapshot().banner->title, "Banner");
    // Showing the banner sends no notice of its own; the single "opened" in the list comes from
    // this click. The click after Hide adds nothing.
    network->ClickBanner();
    network->WaitIdle();
    banner->Hide();
    EXPECT_FALSE(network->Snapshot().bannerVisible);
    network->ClickBanner();  // nothing there to click
    network->WaitIdle();
    EXPECT_EQ(listener.Notices(), (std::vector<std::string>{"loaded", "opened"}));
}

TEST_F(HouseAdNetworkTest, AnswersComeAfterTheLatencyOnTheTickedClockAndNotAfterTheAdIsGone) {
    settings.latency = 0.5f;
    Start();
    std::unique_ptr<Ad> kept = network->CreateAd(AdFormat::Interstitial, "unit", &listener);
    std::unique_ptr<Ad> dropped = network->CreateAd(AdFormat::Rewarded, "unit", &listener);
    kept->Load();
    dropped->Load();
    // 0.4 s is below the latency of 0.5 s, so neither ad may answer yet, even after WaitIdle.
    network->Tick(0.4f);
    network->WaitIdle();
    EXPECT_TRUE(listener.Notices().empty());
    // Destroyed between its request and the answer. The further 0.1 s makes both answers due, but
    // a single "loaded" may arrive, the one for the ad that was kept.
    dropped.reset();
    network->Tick(0.1f);
    network->WaitIdle();
    EXPECT_EQ(listener.Notices(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(kept->IsLoaded());
}

TEST(HouseAdCreatives, TheShippedArtworkReadsAndFaultyEntriesAreNamed) {
    std::vector<HouseAdCreative> shipped;
    HouseAdCreative offline;
    std::string error;
    // Reads the data file the game ships, so a faulty entry there fails this test with the
    // reader's own message.
    ASSERT_TRUE(HouseAdNetwork::ReadCreatives(std::filesystem::path(KORVANE_DATA_DIR) / "ads/house_ads.json", shipped,
                                              error, &offline))
        << error;
    // A format without a creative could not be filled, so the artwork has to cover all three.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_TRUE(std::any_of(shipped.begin(), shipped.end(), [f](const HouseAdCreative& c) { return c.format == f; }));
    EXPECT_FALSE(offline.title.empty());

    const auto file = std::filesystem::temp_directory_path() / ("house-ads-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* json;
        size_t good;  // entries kept
    };
    // One faulty entry makes the reader return false with an error, but the good ones are still
    // delivered. In the first row the unknown format "popup" is dropped and the banner stays,
    // giving 1. In the fourth the number 7 is dropped, and a colour in mixed case is accepted.
    for (const Case& c : std::vector<Case>{
             {R"({"ads": [{"id": "a", "format": "popup", "title": "x"}, {"id": "b", "format": "banner", "title": "y"}]})", 1},
             {R"({"ads": [{"id": "a", "format": "banner", "title": "x", "background": "red"}]})", 0},
             {R"({"ads": [{"id": "a", "format": "banner"}]})", 0},
             {R"({"ads": [7, {"id": "b", "format": "rewarded", "title": "y", "accent": "#A0b0C0"}]})", 1},
             {R"({"ads": {}})", 0},
             {R"(not json)", 0},
         }) {
        SCOPED_TRACE(c.json);
        // Opening the stream truncates the file left by the case before, and the temporary closes
        // it before the read.
        std::ofstream(file) << c.json;
        std::vector<HouseAdCreative> read;
        error.clear();
        EXPECT_FALSE(HouseAdNetwork::ReadCreatives(file, read, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read.size(), c.good);
    }
    std::filesystem::remove(file);
}
