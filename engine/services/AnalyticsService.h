#pragma once
// The analytics service and crash reporter as the game sees them. The availability check completes
// on another thread; everything else is called from the main thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

std::string_view DependencyStatusText(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void SetCurrentScreen(std::string_view name, std::string_view className) = 0;  // empty: clear
    virtual void RecordException(std::string_view type, std::string_view message) = 0;   // non-fatal
};

}  // namespace engine
