#pragma once
// The remote-configuration service as the game sees it: defaults, a fetch that completes on another
// thread, the status of the last fetch, activation, and the values as text.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace engine {

enum class FetchOutcome { Canceled, Faulted, Completed };
enum class LastFetchStatus { Pending, Failure, Success };
enum class FetchFailureReason { Unknown, Throttled };

enum class ValueSource { Remote, Default, Static };  // Static: neither fetched nor a default

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    DateTime throttledEndTime;  // UTC
    DateTime fetchTime;         // UTC, of the last successful fetch
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // `done` runs once, on any thread. A cache lifetime of zero always fetches.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the last fetched values the active ones.
    virtual bool Activate() = 0;
    // The active value, else the default, else empty; with where it came from.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace engine
