/*
 * Turns analytics calls into JSON records, one per line, and probes on a background thread whether
 * the folder can be written. Each logging method builds a Record, cuts the caller's texts and
 * passes the line to Append, which drops it while collection is off, as it is at first. mutex_
 * guards the collecting flag, the probe's status, the waiting callbacks and the writes.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/DateTime.h"

namespace engine {

namespace {
// Counts bytes, so a cut can split a UTF-8 character; Line then writes a replacement character for
// the fragment.
std::string Cut(std::string_view text) {
    return std::string(text.substr(0, JsonLinesAnalytics::kMaxText));
}

nlohmann::json Record(std::string_view type) {
    return {{"time", DateTime::UtcNow().ToString()}, {"type", type}};
}

std::string Line(const nlohmann::json& record) {
    // Invalid UTF-8 from outside is replaced rather than refused.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder) : folder_(std::move(folder)) {
    check_ = std::thread([this] {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        // Opening for append creates a missing file and keeps an existing one's content. This is
        // the real test, so ec is not looked at.
        const bool writable = static_cast<bool>(std::ofstream(folder_ / kEventsFile, std::ios::app));
        std::vector<std::function<void(DependencyStatus)>> waiting;
        DependencyStatus status = writable ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
        {
            std::lock_guard lock(mutex_);
            status_ = status;
            // The status is set and the list taken under one lock, so a callback is either in this
            // list or finds the status itself, and runs once.
            waiting.swap(waiting_);
        }
        // Runs outside the lock, so a callback can call back into the service without deadlock.
        for (auto& done : waiting) done(status);
    });
}

JsonLinesAnalytics::~JsonLinesAnalytics() { check_.join(); }

void JsonLinesAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::optional<DependencyStatus> known;
    {
        std::lock_guard lock(mutex_);
        known = status_;
        // Moved from only when there is no status yet, so the call below still has its callback.
        if (!known) waiting_.push_back(std::move(done));
    }
    if (known) done(*known);
}

void JsonLinesAnalytics::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collecting_ = enabled;
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    nlohmann::json r = Record("user_property");
    r["name"] = Cut(name);
    r["value"] = Cut(value);
    Append(kEventsFile, Line(r));
}

void JsonLinesAnalytics::LogEvent(std::string_view name) {
    nlohmann::json r = Record("event");
    r["name"] = Cut(name);
    Append(kEventsFile, Line(r));
}

void JsonLinesAnalytics::SetCurrentScreen(std::string_view name, std::string_view className) {
    nlohmann::json r = Record("screen");
    r["name"] = Cut(name);
    r["class"] = Cut(className);
    Append(kEventsFile, Line(r));
}

void JsonLinesAnalytics::RecordException(std::string_view type, std::string_view message) {
    nlohmann::json r = Record("non_fatal");
    r["exception"] = Cut(type);
    r["message"] = Cut(message);
    Append(kCrashesFile, Line(r));
}

void JsonLinesAnalytics::Append(std::string_view file, const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!collecting_) return;
    // Binary mode keeps the line end a single byte on Windows. The stream closes on return, which
    // hands each record to the system before the lock is released.
    std::ofstream out(folder_ / file, std::ios::app | std::ios::binary);
    out << line << '\n';
}

}  // namespace engine
