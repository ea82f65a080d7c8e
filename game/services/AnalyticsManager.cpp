/*
 * Brings up the analytics service and passes events, screens and exceptions on to it. OnStart
 * launches a dependency check, and only an Available answer sets `servicesReady`, which opens the
 * calls to the service and lets the remote configuration routine continue. The screen name is
 * remembered even before that, so it can be sent later.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

void AnalyticsManager::Awake() {
    if (!ClaimInstance(engine::InstanceRule::DestroyNewcomer)) return;
    // A fresh scene starts with the services not ready and no screen remembered.
    servicesReady = false;
    lastScreen.clear();
    lastClassName.clear();
}

void AnalyticsManager::OnDestroy() {
    // A duplicate that lost the claim has nothing to take down.
    if (instance.get() != this) return;
    servicesReady = false;
    service.reset();  // the scene's service goes with the scene
}

void AnalyticsManager::OnStart() {
    ++startCount;
    engine::Log::Info("AnalyticsManager Initializing");
    remoteConfigController = RemoteConfigController::instance;
    servicesReady = false;
    if (remoteConfigController) remoteConfigController->OnStart();
    StartRoutine(DelayedStart());
    if (!service) {
        engine::Log::Error("Analytics: no service");
        return;
    }
    // The callback owns a share of this object and never touches the manager, so a late answer is
    // harmless after the manager is gone. Each start makes a new one, so an answer to an earlier
    // check cannot be mistaken for this one.
    check_ = std::make_shared<Check>();
    service->CheckAndFixDependencies([check = check_](engine::DependencyStatus status) {
        check->status = status;
        check->done = true;
    });
    if (check_->done) OnCheckDone();  // a service that answered at once
}

void AnalyticsManager::Update() {
    if (check_ && check_->done) OnCheckDone();
}

void AnalyticsManager::OnCheckDone() {
    dependencyStatus = check_->status;
    // Dropping the check keeps Update from handling the same answer again.
    check_.reset();
    if (dependencyStatus != engine::DependencyStatus::Available) {
        engine::Log::Error(engine::Format("Could not resolve all analytics dependencies: {0}",
                                          engine::DependencyStatusText(dependencyStatus)));
        // `servicesReady` stays false, so events are dropped and DelayedStart keeps waiting.
        return;
    }
    engine::Log::Info("Enabling data collection.");
    service->SetCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    service->SetUserProperty("app_version", engine::Application::version());
    servicesReady = true;
}

engine::Routine AnalyticsManager::DelayedStart() {
    // Two game seconds are the minimum; after that the flag is polled once a frame, and the
    // defaults are set up before the fetch.
    co_await engine::WaitGameSeconds(2);
    while (!servicesReady) co_await engine::NextFrame();
    if (remoteConfigController) {
        remoteConfigController->SetupDefaultRemoteConfig();
        remoteConfigController->FetchDataAsync();
    }
}

void AnalyticsManager::LogEvent(std::string_view eventString) {
    if (!servicesReady) return;
    engine::Log::Info(engine::Format("LogEvent: {0}", eventString));
    if (service) service->LogEvent(eventString);
}

void AnalyticsManager::LogScreenUse(std::string_view name, std::string_view className) {
    // An empty name clears the service's screen but not the remembered one, so LogLastScreenUse
    // can bring it back.
    if (!name.empty()) {
        lastScreen = name;
        lastClassName = className;
    }
    if (!servicesReady) return;
    if (name.empty())
        engine::Log::Info("SetScreenName:Clear");
    else
        engine::Log::Info(engine::Format("SetScreenName:{0},{1}", name, className));
    if (service) service->SetCurrentScreen(name, name.empty() ? std::string_view() : className);
}

void AnalyticsManager::LogLastScreenUse() {
    if (lastScreen.empty()) return;
    const std::string name = lastScreen, className = lastClassName;  // not aliased with what it assigns
    LogScreenUse(name, className);
}

void AnalyticsManager::LogException(const std::exception& exception) { LogException("std::exception", exception.what()); }

void AnalyticsManager::LogException(std::string_view type, std::string_view message) {
    // The local log gets the exception even when the service is not ready to record it.
    engine::Log::Error(engine::Format("{0}: {1}", type, message));
    if (servicesReady && service) service->RecordException(type, message);
}
