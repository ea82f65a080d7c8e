#pragma once
// The advertising SDK as a provider of the ads manager's chain. The SDK reports on its own thread:
// the earned reward only raises the manager's flag there; every other notice is queued and handled
// by this component's next frame on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/AdNetwork.h"
#include "game/services/IAdController.h"

class AdsManager;

class AdNetworkController : public IAdController, private engine::AdListener {
public:
    engine::Weak<AdsManager> adsManager;
    // Settings (services.json).
    std::string appId, adBannerId, adInterId, adRewardId;
    bool wasLoad = false;
    bool useTestSuite = false;
    IAdController* next = nullptr;

    // The SDK; set by the scene (the house-ad network on the desktop) or by a test.
    std::shared_ptr<engine::AdNetwork> network;
    std::unique_ptr<engine::Ad> bannerView, interstitialAd, rewardedAd;

    void OnStart(IAdController* nextIad) override;
    void LoadBannerAdEvent() override;
    void LoadBannerAd() override;
    bool ShowBannerAd() override;
    void HideBannerAd() override;
    void DestroyBannerAd() override;
    void LoadInterstitialAdEvent() override;
    void LoadInterstitialAd() override;
    bool ShowInterstitialAd() override;
    void LoadRewardedAdEvent() override;
    void LoadRewardedAd() override;
    bool ShowRewardedAd() override;
    void OnReward() override;
    void OnRewardFailed(const std::string& error) override;
    void LoadNativeAd() override;
    bool ShowNativeAd() override;
    void HideNativeAd() override;

    void Update() override;
    void OnDestroy() override;

private:
    // SDK thread.
    void OnAdLoaded(engine::AdFormat format) override;
    void OnAdFailedToLoad(engine::AdFormat format, const std::string& message) override;
    void OnAdOpened(engine::AdFormat format) override;
    void OnAdFailedToShow(engine::AdFormat format, const std::string& message) override;
    void OnAdClosed(engine::AdFormat format) override;
    void OnAdLeftApplication(engine::AdFormat format) override;
    void OnUserEarnedReward() override;
    void Post(std::function<void()> notice);

    bool bannerEvents = false, interstitialEvents = false;
    std::atomic<AdsManager*> rewardSink_{nullptr};
    std::mutex mutex_;
    std::vector<std::function<void()>> notices_, running_;
};
