/*
 * Fetches a JSON object over HTTP on a worker thread and serves its members as text. Fetch starts
 * Run, Run stores the parsed answer in fetched_, Activate copies that into active_, and GetValue
 * looks in active_ before defaults_, so new values stay invisible until Activate is called. mutex_
 * guards the maps, info_ and haveFetched_, and it is released before a callback runs. The atomic
 * running_ admits one fetch at a time.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/net/HttpGet.h"

namespace engine {

namespace {
// The nesting depth of a JSON text, counted outside strings; parsing and writing out are recursive.
size_t Depth(const std::string& text) {
    // For example {"a":[1]} gives 2, while {"a":"[["} gives 1 because brackets inside strings do
    // not count.
    size_t depth = 0, most = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            most = std::max(most, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count
            // round to a huge value.
            --depth;
        }
    }
    return most;
}

// Accepts only a positive whole number that fills the header: "120" gives 120 and "90000" is
// capped at 86400. "0", "12s", a date or a number too large for int leaves the default of 60.
int RetryAfterSeconds(const HttpGet& request) {
    int seconds = HttpRemoteConfig::kDefaultThrottleSeconds;
    if (auto header = request.GetResponseHeader("Retry-After")) {
        int value = 0;
        const char* end = header->data() + header->size();
        auto [p, ec] = std::from_chars(header->data(), end, value);
        if (ec == std::errc() && p == end && value > 0) seconds = std::min(value, HttpRemoteConfig::kMaxThrottleSeconds);
    }
    return seconds;
}
}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string url, int timeoutSeconds)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

HttpRemoteConfig::~HttpRemoteConfig() {
    // Run uses the members, so destruction waits for a fetch still under way.
    if (worker_.joinable()) worker_.join();
}

std::optional<std::map<std::string, std::string>> HttpRemoteConfig::ParseValues(const std::string& body) {
    // Both limits are inclusive: a depth of 16 passes, 17 is refused before the parser sees the
    // text.
    if (body.size() > kMaxBody || Depth(body) > kMaxDepth) return std::nullopt;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object() || root.size() > kMaxKeys) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : root.items()) {
        // One bad key rejects the whole body, so a partial set is never stored.
        if (key.empty() || key.size() > kMaxKeyLength) return std::nullopt;
        // Strings lose their JSON quotes; true becomes "true" and [1, 2] becomes "[1,2]". A null
        // becomes empty text but keeps its key.
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_null()) values[key] = "";
        else values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

void HttpRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void HttpRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) {
    // The exchange reads and sets the flag in one step, so two callers at once cannot both go on.
    if (running_.exchange(true)) {
        done(FetchOutcome::Canceled);  // one fetch at a time
        return;
    }
    // A finished thread stays joinable until joined, and assigning to a joinable std::thread ends
    // the program.
    if (worker_.joinable()) worker_.join();
    bool fresh = false;
    {
        std::lock_guard lock(mutex_);
        // With 3600, an answer fetched ten minutes ago is still fresh. Failures leave fetchTime
        // alone, so they do not age an earlier success.
        fresh = cacheExpirationSeconds > 0 && haveFetched_ &&
                (DateTime::UtcNow() - info_.fetchTime).TotalSeconds() < cacheExpirationSeconds;
        if (!fresh) info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    if (fresh) {
        running_ = false;
        done(FetchOutcome::Completed);
        return;
    }
    worker_ = std::thread([this, done = std::move(done)] { Run(done); });
}

void HttpRemoteConfig::Run(std::function<void(FetchOutcome)> done) {
    // Shared exit for failures; fetched_ is left as it was, so Activate can still use an earlier
    // answer.
    auto fail = [&](FetchFailureReason reason) {
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = reason;
        }
        running_ = false;
        done(FetchOutcome::Faulted);
    };
    bool throttled = false;
    {
        std::lock_guard lock(mutex_);
        // Fetch changes only the status, so the reason of the previous attempt is still here to
        // test. Refusing again does not move throttledEndTime, so repeated calls do not lengthen
        // the wait.
        throttled = info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
                    DateTime::UtcNow() < info_.throttledEndTime;
    }
    if (throttled) return fail(FetchFailureReason::Throttled);  // no request until the server allows one
    if (url_.empty()) return fail(FetchFailureReason::Unknown);

    HttpGet request(url_, timeoutSeconds_, kMaxBody);
    while (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (request.succeeded() && request.status() == 429) {
        {
            std::lock_guard lock(mutex_);
            info_.throttledEndTime = DateTime::UtcNow() + TimeSpan::FromSeconds(RetryAfterSeconds(request));
        }
        return fail(FetchFailureReason::Throttled);
    }
    if (!request.succeeded() || request.status() != 200) return fail(FetchFailureReason::Unknown);
    std::optional<std::map<std::string, std::string>> values = ParseValues(request.body());
    if (!values) return fail(FetchFailureReason::Unknown);
    {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(*values);
        haveFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        // Resetting the reason also switches off the throttle test of the next Run.
        info_.lastFetchFailureReason = FetchFailureReason::Unknown;
        info_.fetchTime = DateTime::UtcNow();
    }
    running_ = false;
    done(FetchOutcome::Completed);
}

ConfigInfo HttpRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

bool HttpRemoteConfig::Activate() {
    std::lock_guard lock(mutex_);
    if (!haveFetched_) return false;
    // Copied rather than moved, so a repeated call activates the same set again.
    active_ = fetched_;
    return true;
}

ConfigValue HttpRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A key fetched with empty text still wins over its default.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
}

}  // namespace engine
