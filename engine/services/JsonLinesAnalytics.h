#pragma once
// The analytics service and crash reporter of the desktop build: events, screens and user properties
// are appended as JSON lines to "analytics.jsonl", non-fatal errors to "crashes.jsonl", both in the
// given folder. Nothing is sent anywhere. The availability check (the folder can be written) starts on
// a thread of its own when the service is made; CheckAndFixDependencies answers from that thread when it
// is still running, and at once when it has already finished, as a completed task would.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr std::string_view kEventsFile = "analytics.jsonl";
    static constexpr std::string_view kCrashesFile = "crashes.jsonl";
    static constexpr size_t kMaxText = 1024;  // longer texts are cut

    explicit JsonLinesAnalytics(std::filesystem::path folder);
    ~JsonLinesAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name) override;
    void SetCurrentScreen(std::string_view name, std::string_view className) override;
    void RecordException(std::string_view type, std::string_view message) override;

private:
    void Append(std::string_view file, const std::string& line);

    const std::filesystem::path folder_;
    bool collecting_ = false;
    std::mutex mutex_;
    // Under the lock: the probe's answer once it has one, and who waits for it.
    std::optional<DependencyStatus> status_;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    std::thread check_;
};

}  // namespace engine
