#pragma once
// The advertising SDK as the game sees it: ad objects of three formats created for an ad unit id,
// each loading and showing by itself and reporting to its listener. Like a real SDK, the notices may
// arrive on a thread of the network's own; the listener hands them to the main thread.
#include <memory>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdLoaded(AdFormat format) = 0;
    virtual void OnAdFailedToLoad(AdFormat format, const std::string& message) = 0;
    virtual void OnAdOpened(AdFormat format) = 0;  // a banner: clicked
    virtual void OnAdFailedToShow(AdFormat format, const std::string& message) = 0;
    virtual void OnAdClosed(AdFormat format) = 0;
    virtual void OnAdLeftApplication(AdFormat format) = 0;
    virtual void OnUserEarnedReward() = 0;
};

// One ad object. Destroying it cancels its notices that have not been delivered yet.
class Ad {
public:
    virtual ~Ad() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // False when nothing is loaded; a failure while showing is reported to the listener.
    virtual bool Show() = 0;
    virtual void Hide() = 0;  // banners only
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // The mediation adapter; false with `error` set when it cannot start.
    virtual bool InitializeMediation(std::string& error) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    // `listener` must outlive the ad.
    virtual std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId, AdListener* listener) = 0;
};

}  // namespace engine
