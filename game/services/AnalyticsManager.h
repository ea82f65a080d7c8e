#pragma once
// Static calls for analytics and crash reports that every part of the game may make at any time:
// before the services are ready, events and screens are dropped. Also starts the remote configuration
// and drives its fetch.
#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/AnalyticsService.h"
#include "game/services/RemoteConfigController.h"

class AnalyticsManager : public engine::Component, public engine::SingleInstance<AnalyticsManager> {
public:
    static inline bool servicesReady = false;
    static inline std::string lastScreen;
    static inline std::string lastClassName;
    // The service and crash reporter; set by the scene (JSON lines in the data folder) or a test.
    static inline std::shared_ptr<engine::AnalyticsService> service;

    engine::Weak<RemoteConfigController> remoteConfigController;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    int startCount = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnStart();

    static void LogEvent(std::string_view eventString);
    static void LogScreenUse(std::string_view name, std::string_view className);
    static void LogLastScreenUse();
    static void LogException(const std::exception& exception);
    static void LogException(std::string_view type, std::string_view message);

private:
    // What the service's check reported, possibly from another thread; shared so that a late report
    // finds it even after this object is gone.
    struct Check {
        std::atomic<bool> done{false};
        std::atomic<engine::DependencyStatus> status{engine::DependencyStatus::UnavailableOther};
    };

    engine::Routine DelayedStart();
    void OnCheckDone();  // main thread
    std::shared_ptr<Check> check_;
};
