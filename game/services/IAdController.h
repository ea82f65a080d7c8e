#pragma once
// One ad provider of the ads manager's chain, a component on a child of the manager's object.
#include <string>

#include "engine/core/Component.h"

class IAdController : public engine::Component {
public:
    // `nextIad` is the fallback provider, null for the last one.
    virtual void OnStart(IAdController* nextIad) = 0;
    virtual void LoadBannerAdEvent() = 0;
    virtual void LoadBannerAd() = 0;
    virtual bool ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void LoadInterstitialAdEvent() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool ShowInterstitialAd() = 0;
    virtual void LoadRewardedAdEvent() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual bool ShowRewardedAd() = 0;
    virtual void OnReward() = 0;
    virtual void OnRewardFailed(const std::string& error) = 0;
    virtual void LoadNativeAd() = 0;
    virtual bool ShowNativeAd() = 0;
    virtual void HideNativeAd() = 0;
};
