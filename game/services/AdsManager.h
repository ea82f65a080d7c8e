#pragma once
// The game's layer over the ad providers: the provider chain, the delayed banner, interstitial
// pacing, the rewarded ads and the payment of their reward on the main thread.
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/services/IAdController.h"

class AdsManager : public engine::Component, public engine::SingleInstance<AdsManager> {
public:
    bool useOfflineAd = false;  // scene value
    bool wasLoaded = false;
    std::vector<IAdController*> adControllers;
    IAdController* currentAdControllerBanner = nullptr;
    IAdController* currentAdControllerInterstitial = nullptr;
    IAdController* currentAdControllerReward = nullptr;
    float bannerAdWaitTimeCooldown = 0;
    bool showBanner = false;
    float interstitialTAdWaitTime = 30;
    float interstitialTAdWaitTimeCooldown = 0;
    int rewardIndex = -1;
    std::atomic<bool> onReward{false};  // set on the SDK's thread, paid on the next frame
    bool showInterstitial = false;
    float rewardedAdWaitTimeCooldown = 0;
    bool showReward = false;
    int startCount = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnStart();
    bool ShowInterstitial();
    bool ShowInterstitialImmediately();
    void LoadInterstitial();
    void SetInterstitialWaitTime(float time);
    void ResetInterstitialWaitTimeCooldown();
    bool ShowReward(int index);
    void OnRewardComplete();  // main thread; the SDK thread only raises `onReward`
    void OnReward();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    // From the providers, on the main thread.
    void OnLoadedBanner();
    void OnBannerClk();
    void OnShowInterstitialSuccess();
    void OnShowInterstitialFailed();
    void OnCloseInterstitial();
    void OnShowRewardSuccess();
    void OnShowRewardFailed(const std::string& error);

    void OnFocus();

private:
    // The panels that pay each reward.
    void PayLoseSkip();
    void PayWinBonus();
    void PayUnlockLevel();
    void PayNewSkin();
    void PayMissionRefresh();
    bool TryShowBanner();
    bool AdsEnabled() const;
    bool TestMode() const;
};
