#include "game/services/AnalyticsManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void AnalyticsManager::Awake() {
    if (!ClaimInstance(engine::InstanceRule::DestroyNewcomer)) return;
    // A fresh scene starts with the services not ready and no screen remembered.
    servicesReady = false;
    lastScreen.clear();
    lastClassName.clear();
}

void AnalyticsManager::OnStart() {
    ++startCount;
    engine::Log::Info("AnalyticsManager Initializing");
    remoteConfigController = RemoteConfigController::instance;
    servicesReady = false;
    if (remoteConfigController) remoteConfigController->OnStart();
    servicesReady = true;
}

void AnalyticsManager::LogEvent(std::string_view eventString) {
    if (!servicesReady) return;
    engine::Log::Info(engine::Format("LogEvent: {0}", eventString));
}

void AnalyticsManager::LogScreenUse(std::string_view name, std::string_view className) {
    if (!name.empty()) {
        lastScreen = name;
        lastClassName = className;
    }
    if (!servicesReady) return;
    if (name.empty())
        engine::Log::Info("SetScreenName:Clear");
    else
        engine::Log::Info(engine::Format("SetScreenName:{0},{1}", name, className));
}

void AnalyticsManager::LogLastScreenUse() {
    if (lastScreen.empty()) return;
    const std::string name = lastScreen, className = lastClassName;  // not aliased with what it assigns
    LogScreenUse(name, className);
}
