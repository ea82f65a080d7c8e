/*
 * Stores the next provider and toggles the offline banner, if any.
 */
#include "game/services/PromoteAdManager.h"

void PromoteAdManager::OnStart(IAdController* nextIad) { next = nextIad; }

void PromoteAdManager::ShowOfflineBanner(bool show) {
    if (offlineBanner) offlineBanner->SetActive(show);
}
