/*
 * Drives one ad SDK as a link in a chain of providers: requests go down to its ad objects or on to
 * `next`, and the SDK's notices come back as closures that Update runs in the order they were
 * queued. OnStart creates the banner and the interstitial and sets the flag that their loads and
 * shows test. Handling a notice moves the manager's current-provider pointers, which steer later
 * shows, and asks for a new ad once a full-screen one has closed.
 */
#include "game/services/AdNetworkController.h"

#include "engine/core/Log.h"
#include "game/core/GameDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

using engine::AdFormat;

namespace {
bool AdsEnabled() { return GameDataManager::instance && GameDataManager::instance->data.haveAds; }
}  // namespace

// Without a network `wasLoad` stays false but `next` is still set, so banner and interstitial
// loads pass straight on to the following provider.
void AdNetworkController::OnStart(IAdController* nextIad) {
    wasLoad = false;
    if (!adsManager) adsManager = AdsManager::instance;
    // An atomic raw copy for OnUserEarnedReward, which runs on the SDK's thread. It is stored
    // before any ad is created, so the first reward already finds it.
    rewardSink_ = adsManager.get();
    if (!network) {
        engine::Log::Error("AdNetworkController: no ad network");
        next = nextIad;
        return;
    }
    std::string error;
    // A mediation failure is only logged; the SDK is initialized all the same.
    if (!network->InitializeMediation(error)) AnalyticsManager::LogException("MediationException", error);
    network->Initialize(appId);
    bannerView = network->CreateAd(AdFormat::Banner, adBannerId, this);
    interstitialAd = network->CreateAd(AdFormat::Interstitial, adInterId, this);
    // The two event calls only raise flags. While a flag is down, queued notices of its format are
    // dropped when they run.
    if (AdsEnabled()) {
        LoadBannerAdEvent();
        LoadInterstitialAdEvent();
    }
    next = nextIad;
    wasLoad = true;
    engine::Log::Info("AdNetworkController ready");
}

void AdNetworkController::OnDestroy() {
    // Cleared before the ads go, so a reward that arrives from here on reads null and does
    // nothing.
    rewardSink_ = nullptr;
    // Destroying the ads cancels their notices that have not arrived yet.
    bannerView.reset();
    interstitialAd.reset();
    rewardedAd.reset();
}

// ---- Banner

void AdNetworkController::LoadBannerAdEvent() { bannerEvents = true; }

// Also falls through to the next provider after DestroyBannerAd, since the banner is not created
// again here.
void AdNetworkController::LoadBannerAd() {
    if (wasLoad && bannerView)
        bannerView->Load();
    else if (next)
        next->LoadBannerAd();
}

bool AdNetworkController::ShowBannerAd() {
    if (!wasLoad || !bannerView) return false;
    bannerView->Show();
    return true;
}

void AdNetworkController::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdNetworkController::DestroyBannerAd() {
    if (!bannerView) return;
    // The manager asks for new banners only while this pointer is null; left in place, it would
    // keep naming a provider that has no banner.
    if (adsManager && adsManager->currentAdControllerBanner == this) adsManager->currentAdControllerBanner = nullptr;
    bannerView.reset();
}

// ---- Interstitial

void AdNetworkController::LoadInterstitialAdEvent() { interstitialEvents = true; }

void AdNetworkController::LoadInterstitialAd() {
    if (!wasLoad || !interstitialAd) {
        if (next) next->LoadInterstitialAd();
        return;
    }
    // An ad that is already loaded sends no new notice from here, so it claims the manager's slot
    // directly, and only if no other provider holds it.
    if (interstitialAd->IsLoaded()) {
        if (adsManager && !adsManager->currentAdControllerInterstitial) adsManager->currentAdControllerInterstitial = this;
    } else {
        interstitialAd->Load();
    }
}

bool AdNetworkController::ShowInterstitialAd() {
    // False lets the manager go on to the other providers in its list.
    if (!wasLoad || !interstitialAd || !interstitialAd->IsLoaded()) return false;
    return interstitialAd->Show();
}

// ---- Rewarded

void AdNetworkController::LoadRewardedAdEvent() {}

// Does not depend on `wasLoad`: the ad is created on the first request. While one exists, further
// calls do not load it again; they only claim the slot once it is ready. To get a fresh ad,
// `rewardedAd` must be reset first, as the failure and close handlers do.
void AdNetworkController::LoadRewardedAd() {
    if (!network) return;
    if (!rewardedAd) {
        rewardedAd = network->CreateAd(AdFormat::Rewarded, adRewardId, this);
        LoadRewardedAdEvent();
        if (!rewardedAd->IsLoaded()) rewardedAd->Load();
    }
    if (rewardedAd->IsLoaded() && adsManager && !adsManager->currentAdControllerReward)
        adsManager->currentAdControllerReward = this;
}

bool AdNetworkController::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
    return rewardedAd->Show();
}

void AdNetworkController::OnReward() {}
void AdNetworkController::OnRewardFailed(const std::string&) {}

void AdNetworkController::LoadNativeAd() { engine::Log::Error("Native ads are not implemented"); }
bool AdNetworkController::ShowNativeAd() {
    engine::Log::Error("Native ads are not implemented");
    return false;
}
void AdNetworkController::HideNativeAd() {}

// ---- The SDK's notices: queued on its thread, handled here on the main thread.

void AdNetworkController::Post(std::function<void()> notice) {
    // The lock covers just the push here and the swap in Update, so the SDK's thread never waits
    // for a handler to finish.
    std::lock_guard lock(mutex_);
    notices_.push_back(std::move(notice));
}

void AdNetworkController::Update() {
    {
        std::lock_guard lock(mutex_);
        if (notices_.empty()) return;
        // Handlers run outside the lock because they call back into the ads; a notice posted from
        // inside one would otherwise lock the same mutex twice. Such a notice lands in `notices_`
        // and waits for the next Update. `running_` is empty at the swap because each pass ends by
        // clearing it.
        running_.swap(notices_);
    }
    for (std::function<void()>& notice : running_) notice();
    running_.clear();
}

void AdNetworkController::OnUserEarnedReward() {
    // The one notice taken on the SDK's thread: it only raises the manager's flag, paid on its next frame.
    if (AdsManager* sink = rewardSink_.load()) sink->onReward = true;
}

void AdNetworkController::OnAdLoaded(AdFormat format) {
    Post([this, format] {
        if (!adsManager) return;
        switch (format) {
            case AdFormat::Banner:
                if (!bannerEvents) return;
                // The first provider to load keeps the slot; later ones leave it alone.
                if (!adsManager->currentAdControllerBanner) adsManager->currentAdControllerBanner = this;
                engine::Log::Info("Banner Loaded");
                adsManager->OnLoadedBanner();
                break;
            case AdFormat::Interstitial:
                if (!interstitialEvents) return;
                if (!adsManager->currentAdControllerInterstitial) adsManager->currentAdControllerInterstitial = this;
                break;
            case AdFormat::Rewarded:
                if (!adsManager->currentAdControllerReward) adsManager->currentAdControllerReward = this;
                break;
        }
    });
}

void AdNetworkController::OnAdFailedToLoad(AdFormat format, const std::string& message) {
    // The message is captured by copy, as the closure runs after this call has returned.
    Post([this, format, message] {
        if (!adsManager) return;
        switch (format) {
            case AdFormat::Banner:
                if (!bannerEvents) return;
                // Gives the slot up only if this provider holds it, then hands the request down
                // the chain. With providers A, B and C, a failure in A asks B.
                if (adsManager->currentAdControllerBanner == this) adsManager->currentAdControllerBanner = nullptr;
                engine::Log::Error("Banner Load Failed: " + message);
                if (next) next->LoadBannerAd();
                break;
            case AdFormat::Interstitial:
                if (!interstitialEvents) return;
                if (adsManager->currentAdControllerInterstitial == this) adsManager->currentAdControllerInterstitial = nullptr;
                if (next) next->LoadInterstitialAd();
                engine::Log::Error("Interstitial Load Failed: " + message);
                break;
            case AdFormat::Rewarded:
                // No retry until the next load request.
                if (adsManager->currentAdControllerReward == this) adsManager->currentAdControllerReward = nullptr;
                // LoadRewardedAd creates and loads an ad only when there is none, so the failed
                // one must go for a later request to have any effect.
                rewardedAd.reset();
                break;
        }
    });
}

void AdNetworkController::OnAdOpened(AdFormat format) {
    Post([this, format] {
        if (!adsManager) return;
        switch (format) {
            case AdFormat::Banner:
                if (!bannerEvents) return;
                engine::Log::Info("HandleAdOpened event received");
                adsManager->OnBannerClk();
                break;
            case AdFormat::Interstitial:
                // Counted by the manager here, once the ad has really opened, not when the show
                // was requested.
                if (interstitialEvents) adsManager->OnShowInterstitialSuccess();
                break;
            case AdFormat::Rewarded: adsManager->OnShowRewardSuccess(); break;
        }
    });
}

void AdNetworkController::OnAdFailedToShow(AdFormat format, const std::string& message) {
    Post([this, format, message] {
        if (!adsManager) return;
        if (format == AdFormat::Interstitial) {
            if (!interstitialEvents) return;
            // The menu flow keeps its follow-up until the interstitial closes; one that never
            // showed must release it too, or the screen would wait for ever.
            engine::Log::Error("Interstitial Show Failed: " + message);
            adsManager->OnShowInterstitialFailed();
            LoadInterstitialAd();
            adsManager->OnCloseInterstitial();
        } else if (format == AdFormat::Rewarded) {
            adsManager->OnShowRewardFailed(message);
            engine::Log::Error("Reward Show Failed: " + message);
            // The failed ad is spent; without a fresh one every later offer would fail the same way.
            rewardedAd.reset();
            // Works only after the reset above; with the old ad still held, no new one would be
            // created.
            LoadRewardedAd();
        }
    });
}

void AdNetworkController::OnAdClosed(AdFormat format) {
    Post([this, format] {
        if (!adsManager) return;
        switch (format) {
            case AdFormat::Banner:
                if (bannerEvents) engine::Log::Info("HandleAdClosed event received");
                break;
            case AdFormat::Interstitial:
                if (!interstitialEvents) return;
                engine::Log::Info("HandleInterstitialClosed event received");
                // The next interstitial is requested before the manager runs the action that was
                // waiting for this one to close.
                LoadInterstitialAd();
                adsManager->OnCloseInterstitial();
                break;
            case AdFormat::Rewarded:
                engine::Log::Info("Ad Reward Close");
                rewardedAd.reset();
                LoadRewardedAd();
                break;
        }
    });
}

void AdNetworkController::OnAdLeftApplication(AdFormat format) {
    // Only logs, so unlike the other handlers it needs no manager.
    Post([this, format] {
        if (format == AdFormat::Banner && bannerEvents) engine::Log::Info("HandleAdLeavingApplication event received");
    });
}
