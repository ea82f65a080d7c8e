#pragma once
// The ad network of the desktop build: it serves our own house ads, read from data, in the three
// formats. A banner sits at the bottom of the screen; an interstitial covers the screen and can be
// closed after a short delay; a rewarded ad covers the screen with a countdown and earns its reward
// only when watched to the end. Like a real SDK it reports on a thread of its own, after a latency,
// and its settings can make it answer with no fill, load failures or show failures.
//
// The overlay that draws what is on screen reads Snapshot() and forwards the player's taps to
// CloseFullScreen() and ClickBanner(); Tick() advances the network's clock by the app's real frame
// time, which runs the full-screen ad and the latency of the answers (so a run with a fixed frame
// time gets its answers at the same frames). All three run on the main thread.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace engine {

struct HouseAdSettings {
    bool noFill = false;       // every load answers "No fill"
    bool loadFailure = false;  // every load fails as a network error would
    bool showFailure = false;  // every full-screen show fails
    float latency = 0.5f;      // real seconds before a load answers
    float closeDelay = 3;      // seconds before the interstitial's close button appears
    float rewardSeconds = 15;  // the rewarded countdown
};

// One piece of house-ad artwork; the texts and colours are data, drawn by the overlay.
struct HouseAdCreative {
    std::string id;
    AdFormat format = AdFormat::Banner;
    std::string title;
    std::string text;
    uint32_t background = 0x202840;  // 0xRRGGBB
    uint32_t accent = 0xffc040;
};

class HouseAdNetwork : public AdNetwork {
public:
    static constexpr size_t kMaxCreatives = 64;
    static constexpr size_t kMaxText = 200;

    // What is on screen now. The artwork points into the network's own list, which never changes.
    struct Screen {
        bool bannerVisible = false;
        const HouseAdCreative* banner = nullptr;
        bool fullScreen = false;
        AdFormat fullScreenFormat = AdFormat::Interstitial;
        const HouseAdCreative* creative = nullptr;
        float elapsed = 0;       // real seconds shown
        bool closable = false;   // the close button is there
        float remaining = 0;     // rewarded: seconds left of the countdown
        bool rewardEarned = false;
    };

    HouseAdNetwork(HouseAdSettings settings, std::vector<HouseAdCreative> creatives);
    ~HouseAdNetwork() override;

    // Reads the artwork list ({"ads": [{"id", "format", "title", "text", "background", "accent"}]}) and,
    // when asked, the substitute banner of the stand-by provider ("offline", same fields); false with
    // `error` naming the first faulty entry, keeping the good ones.
    static bool ReadCreatives(const std::filesystem::path& file, std::vector<HouseAdCreative>& out, std::string& error,
                              HouseAdCreative* offline = nullptr);

    bool InitializeMediation(std::string& error) override;
    void Initialize(const std::string& appId) override;
    std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId, AdListener* listener) override;

    Screen Snapshot() const;
    void Tick(float realSeconds);
    // The player's close button; false when it is not there yet.
    bool CloseFullScreen();
    void ClickBanner();
    // Tests: returns once every notice that is due has been delivered.
    void WaitIdle();

    HouseAdSettings settings;

private:
    class HouseAd;
    struct Notice {
        double due;  // on the network's clock
        const HouseAd* ad;
        std::function<void()> deliver;  // runs on the worker, under the lock
    };

    void Post(const HouseAd* ad, float delaySeconds, std::function<void()> deliver);  // under the lock
    const HouseAdCreative* Pick(AdFormat format);                                     // under the lock
    void Forget(const HouseAd* ad);
    bool AnyDue() const;  // under the lock
    void Run();

    const std::vector<HouseAdCreative> creatives_;
    size_t nextCreative_ = 0;
    bool initialized_ = false;
    const HouseAd* bannerShown_ = nullptr;
    const HouseAd* fullScreen_ = nullptr;
    Screen screen_;

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Notice> notices_;
    bool delivering_ = false;
    double clock_ = 0;  // seconds ticked so far
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
