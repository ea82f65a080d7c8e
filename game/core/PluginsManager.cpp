/*
 * Looks up both service instances and starts each one only if its switch is on and it exists.
 */
#include "game/core/PluginsManager.h"

#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

void PluginsManager::OnStart() {
    analyticsManager = AnalyticsManager::instance;
    if (useAnalytics && analyticsManager) analyticsManager->OnStart();
    adsManager = AdsManager::instance;
    if (useAds && adsManager) adsManager->OnStart();
}
