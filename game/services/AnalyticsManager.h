#pragma once
// Minimal until the analytics subsystem lands: only what the game core calls.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/services/RemoteConfigController.h"

class AnalyticsManager : public engine::Component, public engine::SingleInstance<AnalyticsManager> {
public:
    // Events and screens are sent only while the services are ready; before, they are dropped.
    static inline bool servicesReady = false;
    static inline std::string lastScreen;
    static inline std::string lastClassName;

    engine::Weak<RemoteConfigController> remoteConfigController;
    int startCount = 0;

    void Awake() override;
    // There is no outside service yet: it is ready as soon as it starts.
    void OnStart();

    static void LogEvent(std::string_view eventString);
    static void LogScreenUse(std::string_view name, std::string_view className);
    static void LogLastScreenUse();
};
