/*
 * Decides when ads are shown and which provider is asked, and pays the reward for a watched ad.
 * OnStart builds the provider list from the child objects, and rewarded ads are refused until it
 * has finished. Providers set and clear the current-provider pointers as their ads load or fail,
 * and shows turn to those pointers first. Update counts down the banner and interstitial waits and
 * turns a raised `onReward` into one OnReward call, which picks the payer by the index ShowReward
 * stored.
 */
#include "game/services/AdsManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/services/PromoteAdManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UILockLevelPanel.h"
#include "game/ui/UIDailyMissionPanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UINewSkinPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIShopPanel.h"
#include "game/ui/UIWinGamePanel.h"

namespace {
// Seconds of unscaled time. If the first try at 5 seconds fails, the next ones follow at about 15
// and 25.
constexpr float kBannerFirstWait = 5;
constexpr float kBannerRetryWait = 10;
}  // namespace

void AdsManager::Awake() { ClaimInstance(engine::InstanceRule::KeepFirst); }

// Undoes the Add in OnStart; the static event would otherwise still refer to a destroyed manager.
void AdsManager::OnDestroy() { GameManager::onApplicationFocus.Remove(this, &AdsManager::OnFocus); }

bool AdsManager::AdsEnabled() const { return GameDataManager::instance && GameDataManager::instance->data.haveAds; }

bool AdsManager::TestMode() const { return GameManager::instance && GameManager::instance->isTestMode; }

void AdsManager::OnStart() {
    ++startCount;
    engine::Log::Info("Ads Initializing");
    rewardIndex = -1;
    wasLoaded = false;

    adControllers.clear();
    // The order of the children is the order of the chain: the first is asked first and the last
    // is the final fallback. Inactive children are left out.
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* provider = child->gameObject().GetComponent<IAdController>()) adControllers.push_back(provider);
    }
    // Needs the finished list, since each provider is given its successor. With A, B and C, A gets
    // B, B gets C and C gets null.
    for (size_t i = 0; i < adControllers.size(); ++i)
        adControllers[i]->OnStart(i + 1 < adControllers.size() ? adControllers[i + 1] : nullptr);
    if (!adControllers.empty()) {
        if (AdsEnabled()) {
            // Only the head of the chain is asked, as a provider can pass a banner or interstitial
            // request on to its `next`. Rewarded ads are requested from every provider instead.
            adControllers.front()->LoadBannerAd();
            adControllers.front()->LoadInterstitialAd();
        }
        for (IAdController* provider : adControllers) provider->LoadRewardedAd();
    }

    ShowBanner();
    wasLoaded = true;
    engine::Log::Info("Ads Initialize Successful");
    GameManager::onApplicationFocus.Add(this, &AdsManager::OnFocus);
    // Drops a reward flag raised before this point, so the first Update after the start does not
    // act on it.
    onReward = false;
}

void AdsManager::Update() {
    if (showBanner) {
        // Unscaled time keeps both waits running while the game's time scale is zero.
        bannerAdWaitTimeCooldown -= engine::Time::unscaledDeltaTime;
        if (bannerAdWaitTimeCooldown <= 0) {
            if (TryShowBanner())
                showBanner = false;
            else
                bannerAdWaitTimeCooldown = kBannerRetryWait;
        }
    }
    if (interstitialTAdWaitTimeCooldown > 0) interstitialTAdWaitTimeCooldown -= engine::Time::unscaledDeltaTime;
    // The exchange reads and clears in one step, so a flag raised by the SDK's thread at the same
    // moment is either taken now or kept for the next frame.
    if (onReward.exchange(false)) OnReward();
}

// ---- Banner

void AdsManager::ShowBanner() {
    if (!AdsEnabled()) return;
    engine::Log::Info("ShowBanner after 5 second");
    showBanner = true;
    bannerAdWaitTimeCooldown = kBannerFirstWait;
}

bool AdsManager::TryShowBanner() {
    // False keeps the retry timer going, so test mode shows no banner but goes on asking.
    if (TestMode()) return false;
    if (!AdsEnabled()) return true;  // nothing to show: the retries stop
    if (currentAdControllerBanner && currentAdControllerBanner->ShowBannerAd()) {
        engine::Log::Info("Show Banner");
        return true;
    }
    if (useOfflineAd && !adControllers.empty())
        if (auto* last = dynamic_cast<PromoteAdManager*>(adControllers.back())) last->ShowOfflineBanner(true);
    // A provider that holds the slot but could not show keeps it and is simply tried again after
    // the retry wait.
    if (!currentAdControllerBanner)
        for (IAdController* provider : adControllers) provider->LoadBannerAd();
    return false;
}

void AdsManager::HideBanner() {
    for (IAdController* provider : adControllers) provider->HideBannerAd();
}

void AdsManager::DestroyBanner() {
    for (IAdController* provider : adControllers) provider->DestroyBannerAd();
}

void AdsManager::OnLoadedBanner() {
    if (useOfflineAd && !adControllers.empty())
        if (auto* last = dynamic_cast<PromoteAdManager*>(adControllers.back())) last->ShowOfflineBanner(false);
}

void AdsManager::OnBannerClk() { GameManager::focusEnable = false; }

// ---- Interstitial

bool AdsManager::ShowInterstitial() {
    showInterstitial = true;
    // The pacing applies to this entry alone; ShowInterstitialImmediately ignores the remaining
    // wait.
    if (interstitialTAdWaitTimeCooldown > 0) return false;
    return ShowInterstitialImmediately();
}

bool AdsManager::ShowInterstitialImmediately() {
    if (TestMode() || !AdsEnabled()) return false;
    // The provider that reported a loaded ad goes first, then the chain in order until one
    // accepts. If none does, a load is requested for a later attempt.
    bool shown = currentAdControllerInterstitial && currentAdControllerInterstitial->ShowInterstitialAd();
    for (size_t i = 0; !shown && i < adControllers.size(); ++i) shown = adControllers[i]->ShowInterstitialAd();
    if (!shown) {
        LoadInterstitial();
        return false;
    }
    engine::PlayerPrefs::SetString("TimeToShowAds", engine::DateTime::Now().ToString());
    // Restarted only after a show was accepted, so a miss does not cost the player's next request
    // a full wait. With the default of 30, paced requests are refused for 30 seconds after a show.
    ResetInterstitialWaitTimeCooldown();
    if (RemoteConfigController::instance) RemoteConfigController::instance->ResetCountGame();
    AnalyticsManager::LogEvent("AD_INTERSTITIAL");
    return true;
}

void AdsManager::LoadInterstitial() {
    if (!adControllers.empty()) adControllers.front()->LoadInterstitialAd();
}

// Also starts a fresh wait at once, replacing whatever was left of the old one.
void AdsManager::SetInterstitialWaitTime(float time) {
    interstitialTAdWaitTime = time;
    interstitialTAdWaitTimeCooldown = time;
    engine::Log::Info(engine::Format("Set intersitial time: {0}", time));
}

void AdsManager::ResetInterstitialWaitTimeCooldown() { interstitialTAdWaitTimeCooldown = interstitialTAdWaitTime; }

void AdsManager::OnShowInterstitialSuccess() {
    if (GameDataManager::instance) ++GameDataManager::instance->data.interShowCount;
    GameManager::focusEnable = false;
}

void AdsManager::OnShowInterstitialFailed() {}

// Runs the interface action held back until the ad is gone. AdNetworkController calls this after a
// failed show as well, so the action is released either way.
void AdsManager::OnCloseInterstitial() {
    if (UIManager::instance) UIManager::instance->DoAction();
}

// ---- Rewarded

bool AdsManager::ShowReward(int index) {
    if (!wasLoaded) return false;
    // Stored before the show because the reward notice carries no data: OnReward knows what to pay
    // only from this index.
    rewardIndex = index;
    // Test mode reports success without an ad and pays nothing here; OnRewardComplete then pays
    // directly instead of raising the flag.
    if (TestMode()) return true;
    // The provider's answer is final here; new loads are requested only when no provider holds the
    // slot.
    if (currentAdControllerReward) return currentAdControllerReward->ShowRewardedAd();
    for (IAdController* provider : adControllers) provider->LoadRewardedAd();
    return false;
}

void AdsManager::OnShowRewardSuccess() {
    GameManager::focusEnable = false;
    AnalyticsManager::LogEvent("AD_REWARD");
}

void AdsManager::OnRewardComplete() {
    if (TestMode())
        OnReward();
    else
        onReward = true;
}

void AdsManager::OnShowRewardFailed(const std::string& error) {
    // A missing CheckNetwork counts as no connection and leads to the offline panel.
    if (CheckNetwork::instance && CheckNetwork::instance->haveInternet) {
        if (UINotiPanel::instance) {
            UINotiPanel::instance->Setup("FAIL", engine::Format("Can't receive the reward\nPlease try a later!\nError Code:{0}", error));
            UINotiPanel::instance->ActivePanel();
        }
    } else if (UIOfflinePanel::instance) {
        UIOfflinePanel::instance->ActivePanel();
    }
}

void AdsManager::OnReward() {
    const int index = rewardIndex;
    // -1 means that no reward has been asked for since OnStart.
    if (index == -1) return;
    switch (index) {
        case 1: PayLoseSkip(); break;
        case 2: PayWinBonus(); break;
        case 5: PayUnlockLevel(); break;
        case 10:
            AudioManager::PlayHandle(ClipName::UnlockItem, 1);
            if (UIShopPanel::instance) UIShopPanel::instance->OnAdReward_GiftWeapon3();
            break;
        case 11:
        case 12:
        case 13:
            AudioManager::PlayHandle(ClipName::UnlockItem, 1);
            if (UIShopPanel::instance) {
                if (index == 11) UIShopPanel::instance->OnAdReward_RandomGift1();
                if (index == 12) UIShopPanel::instance->OnAdReward_RandomGift2();
                if (index == 13) UIShopPanel::instance->OnAdReward_RandomGift3();
            }
            break;
        case 20:
            AudioManager::PlayHandle(ClipName::UnlockItem, 1);
            PayNewSkin();
            break;
        case 30:
            AudioManager::PlayHandle(ClipName::UnlockItem, 1);
            PayMissionRefresh();
            break;
        default: break;
    }
    // Comes after the payment so that the save includes what the payer changed. An index without a
    // case pays nothing but still saves.
    if (GameDataManager::instance) GameDataManager::instance->SaveGameData();
}

void AdsManager::PayLoseSkip() {
    if (UILoseGamePanel::instance) UILoseGamePanel::instance->OnAdReward_Skip();
}

void AdsManager::PayWinBonus() {
    if (UIWinGamePanel::instance) UIWinGamePanel::instance->OnAdReward_Bonus();
}

void AdsManager::PayUnlockLevel() {
    if (UILockLevelPanel::instance) UILockLevelPanel::instance->OnAdReward_UnlockLevel();
}

void AdsManager::PayNewSkin() {
    if (UINewSkinPanel::instance) UINewSkinPanel::instance->OnAdReward_GetSkin();
}

void AdsManager::PayMissionRefresh() {
    // The daily-mission panel's payment is the manager's refresh.
    if (UIDailyMissionPanel::instance) UIDailyMissionPanel::instance->OnAdReward_RefreshMission();
    else if (DailyMissionManager::instance) DailyMissionManager::instance->OnRefreshMission();
}

// ---- Focus

void AdsManager::OnFocus() {
    // A running Korvane game is not interrupted by an ad when focus returns; a null controller
    // counts as not playing.
    const GameController* game = GameController::instance.get();
    if (game && game->isPlaying && game->gameMode == GameMode::Korvane) return;
    // Ignores the pacing wait, but a successful show restarts it.
    ShowInterstitialImmediately();
}
