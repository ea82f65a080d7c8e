/*
 * Creates the managers for analytics, remote configuration, ads and network checks, and gives each
 * its service and settings. Values start from built-in defaults, are replaced by those in the data
 * files, and for some addresses are replaced once more by the endpoint override. One house-ad
 * network is shared by the ad controller and the overlay. A fault in a file does not stop the
 * building: it is remembered, the remaining managers are still made, and the caller gets false at
 * the end.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"
#include "game/scene/ServicesScene.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckInternetTime.h"
#include "game/services/CheckNetwork.h"
#include "game/services/HouseAdOverlay.h"
#include "game/services/PromoteAdManager.h"
#include "game/services/RemoteConfigController.h"

namespace {

// The ad settings with their defaults; a key missing from the file leaves the value set here.
struct AdsSettings {
    bool useOfflineAd = false;
    std::string appId, adBannerId, adInterId, adRewardId;
    int overlaySortingOrder = 1000;
    std::string file = "ads/house_ads.json";
    engine::HouseAdSettings house;
};

void ReadAds(DataReader& r, AdsSettings& s) {
    const nlohmann::json* ads = r.Member(r.root(), "", "Ads", false, false);
    if (!ads) return;
    r.Read(*ads, "Ads", "useOfflineAd", s.useOfflineAd, false);
    r.Read(*ads, "Ads", "appId", s.appId, false);
    r.Read(*ads, "Ads", "adBannerId", s.adBannerId, false);
    r.Read(*ads, "Ads", "adInterId", s.adInterId, false);
    r.Read(*ads, "Ads", "adRewardId", s.adRewardId, false);
    r.Read(*ads, "Ads", "overlaySortingOrder", s.overlaySortingOrder, false, -100000, 100000);
    const nlohmann::json* house = r.Member(*ads, "Ads", "houseAds", false, false);
    // The general ad values are already stored at this point, so leaving out "houseAds" only keeps
    // the defaults of the house network and its file name.
    if (!house) return;
    const char* at = "Ads.houseAds";
    r.Read(*house, at, "file", s.file, false);
    r.Read(*house, at, "noFill", s.house.noFill, false);
    r.Read(*house, at, "loadFailure", s.house.loadFailure, false);
    r.Read(*house, at, "showFailure", s.house.showFailure, false);
    r.Read(*house, at, "latency", s.house.latency, false, 0.f, 60.f);
    r.Read(*house, at, "closeDelay", s.house.closeDelay, false, 0.f, 60.f);
    r.Read(*house, at, "rewardSeconds", s.house.rewardSeconds, false, 0.f, 120.f);
}

// Returns the component rather than its object, so the caller can fill in its fields directly.
template <class T>
T* AddManager(engine::Scene& scene, const char* name, engine::Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent)->AddComponent<T>();
}

}  // namespace

bool BuildServices(engine::Scene& scene, const GameSceneOptions& options) {
    DataReader r(options.dataFolder, "services.json");
    AdsSettings ads;
    ReadAds(r, ads);
    std::string remoteUrl;
    int remoteTimeout = 10;
    if (const nlohmann::json* rc = r.Member(r.root(), "", "RemoteConfig", false, false)) {
        r.Read(*rc, "RemoteConfig", "url", remoteUrl, false);
        r.Read(*rc, "RemoteConfig", "timeout", remoteTimeout, false, 1, 60);
    }
    // Taken after the last read from services.json. Later failures come from other files and are
    // merged into this flag.
    bool ok = r.ok();
    const ServicesEndpoints* endpoints = servicesEndpointsOverride ? &*servicesEndpointsOverride : nullptr;
    // The override must be applied before the remote configuration service is made, because the
    // address is passed to its constructor. Each field of the override is optional, and an unset
    // one leaves the file's value alone.
    if (endpoints && endpoints->remoteConfigUrl) remoteUrl = *endpoints->remoteConfigUrl;

    // Analytics and crash reports stay on this machine, in the data folder.
    AddManager<AnalyticsManager>(scene, "AnalyticsManager");
    AnalyticsManager::service = std::make_shared<engine::JsonLinesAnalytics>(engine::Application::persistentDataPath());

    auto* remoteConfig = AddManager<RemoteConfigController>(scene, "RemoteConfigController");
    remoteConfig->service = std::make_shared<engine::HttpRemoteConfig>(remoteUrl, remoteTimeout);

    // The provider chain is the ads manager's children, in order: the house-ad network, then the stand-by.
    std::vector<engine::HouseAdCreative> creatives;
    // The stand-by banner with its built-in look. Its address goes to the reading of the creatives
    // and the banner itself goes to the overlay afterwards, so the overlay must be made after that
    // read.
    engine::HouseAdCreative offline{"offline", engine::AdFormat::Banner, "KORVANE", "", 0x1a1f33, 0x8fd0ff};
    std::string error;
    if (!engine::HouseAdNetwork::ReadCreatives(options.dataFolder / ads.file, creatives, error, &offline)) {
        engine::Log::Error(error);
        ok = false;
    }
    // The creatives are moved into the network, so the local list must not be used after this.
    auto network = std::make_shared<engine::HouseAdNetwork>(ads.house, std::move(creatives));
    auto* adsManager = AddManager<AdsManager>(scene, "AdsManager");
    adsManager->useOfflineAd = ads.useOfflineAd;
    // Created before the promotion manager so that it comes first among the children; swapping the
    // two would swap the providers.
    auto* adNetwork = AddManager<AdNetworkController>(scene, "AdNetworkController", &adsManager->transform());
    adNetwork->network = network;
    adNetwork->appId = ads.appId;
    adNetwork->adBannerId = ads.adBannerId;
    adNetwork->adInterId = ads.adInterId;
    adNetwork->adRewardId = ads.adRewardId;
    auto* promote = AddManager<PromoteAdManager>(scene, "PromoteAdManager", &adsManager->transform());
    HouseAdOverlay* overlay = HouseAdOverlay::Create(scene, network, ads.overlaySortingOrder, offline);
    // The banner object exists only once the overlay has been made, so it is handed to the
    // promotion manager here, after both are created.
    promote->offlineBanner = overlay->offlineBanner;

    auto* checkNetwork = AddManager<CheckNetwork>(scene, "CheckNetwork");
    // The read stands to the left of the operator so that it runs even when an earlier step has
    // failed. The other way round, a broken creatives file would leave these settings unread.
    ok = checkNetwork->ReadSettings(options.dataFolder) && ok;
    auto* checkTime = AddManager<CheckInternetTime>(scene, "CheckInternetTime");
    ok = checkTime->ReadSettings(options.dataFolder) && ok;
    // Applied after both managers have read their settings, so that the override has the last
    // word. Each value is replaced only if it is set.
    if (endpoints) {
        if (endpoints->pingHosts) checkNetwork->hosts = *endpoints->pingHosts;
        if (endpoints->pingPort) checkNetwork->pingPort = *endpoints->pingPort;
        if (endpoints->timeUrl) checkTime->getTimeUrl = *endpoints->timeUrl;
    }
    return ok;
}
