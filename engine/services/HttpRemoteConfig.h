#pragma once
// The remote-configuration service of the desktop build: the values are one JSON object fetched by an
// HTTP(S) GET from a configured address, on a thread of its own. Without an address every fetch fails,
// as it would on a device that is offline. A server that answers 429 throttles the fetches until the
// time its "Retry-After" names. The answer is data: a bounded object of keys whose values are kept as
// text (strings as they are, numbers and booleans written out, lists and objects as JSON text).
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/RemoteConfigService.h"

namespace engine {

class HttpRemoteConfig : public RemoteConfigService {
public:
    static constexpr size_t kMaxBody = 256 * 1024;
    static constexpr size_t kMaxKeys = 256;
    static constexpr size_t kMaxKeyLength = 128;
    static constexpr size_t kMaxDepth = 16;
    static constexpr int kDefaultThrottleSeconds = 60;
    static constexpr int kMaxThrottleSeconds = 24 * 3600;

    HttpRemoteConfig(std::string url, int timeoutSeconds);
    ~HttpRemoteConfig() override;

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    ConfigInfo Info() const override;
    bool Activate() override;
    ConfigValue GetValue(const std::string& key) const override;

    // The keys and texts of a JSON object, or nothing when `body` is not one within the bounds.
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body);

private:
    void Run(std::function<void(FetchOutcome)> done);

    const std::string url_;
    const int timeoutSeconds_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    ConfigInfo info_;
    bool haveFetched_ = false;
    std::atomic<bool> running_{false};
    std::thread worker_;
};

}  // namespace engine
