#pragma once
// The stand-by provider at the end of the chain: it loads nothing and shows nothing, and holds the
// substitute banner shown while no network banner is ready.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/IAdController.h"

class PromoteAdManager : public IAdController {
public:
    engine::Weak<engine::GameObject> offlineBanner;  // scene data; may be none
    IAdController* next = nullptr;

    void OnStart(IAdController* nextIad) override;
    void LoadBannerAdEvent() override {}
    void LoadBannerAd() override {}
    bool ShowBannerAd() override { return false; }
    // Its banner is the substitute: hidden with the others.
    void HideBannerAd() override { ShowOfflineBanner(false); }
    void DestroyBannerAd() override { ShowOfflineBanner(false); }
    void LoadInterstitialAdEvent() override {}
    void LoadInterstitialAd() override {}
    bool ShowInterstitialAd() override { return false; }
    void LoadRewardedAdEvent() override {}
    void LoadRewardedAd() override {}
    bool ShowRewardedAd() override { return false; }
    void OnReward() override {}
    void OnRewardFailed(const std::string&) override {}
    void LoadNativeAd() override {}
    bool ShowNativeAd() override { return false; }
    void HideNativeAd() override {}

    void ShowOfflineBanner(bool show);
};
