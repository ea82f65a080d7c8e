#pragma once
// Starts the outside services last of all managers: analytics first, then advertising.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

class AnalyticsManager;
class AdsManager;

class PluginsManager : public engine::Component, public engine::SingleInstance<PluginsManager> {
public:
    bool useAnalytics = true;
    bool useAds = true;
    engine::Weak<AnalyticsManager> analyticsManager;
    engine::Weak<AdsManager> adsManager;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
};
