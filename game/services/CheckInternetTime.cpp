/*
 * Each request runs as its own routine: it fetches one page, reads two response headers, settles
 * UTC and local time separately, then stores both before telling the callback and the static
 * event. One request goes out at start whatever the settings say. Later ones follow the network
 * check's event, but only when the device is online and automatic checking is on.
 */
#include "game/services/CheckInternetTime.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/net/HttpGet.h"
#include "game/scene/DataReader.h"
#include "game/services/CheckNetwork.h"

bool CheckInternetTime::ReadSettings(const std::filesystem::path& dataFolder) {
    DataReader r(dataFolder, "services.json");
    const nlohmann::json* section = r.Member(r.root(), "", "CheckInternetTime", false, false);
    // Without the section the defaults stay, and the result then only tells whether the reader met
    // a fault.
    if (!section) return r.ok();
    r.Read(*section, "CheckInternetTime", "getTimeUrl", getTimeUrl, false);
    r.Read(*section, "CheckInternetTime", "timeout", timeout, false, 1, 60);
    r.Read(*section, "CheckInternetTime", "autoCheckTime", autoCheckTime, false);
    return r.ok();
}

void CheckInternetTime::Awake() { ClaimInstance(engine::InstanceRule::KeepFirst); }

void CheckInternetTime::Start() {
    GetInternetTime([](engine::DateTime) {});
    CheckNetwork::onCheckInternetDone.Add(this, &CheckInternetTime::OnCheckInternetDone);
}

// The event is static and outlives this component, so the pair added in Start has to be taken off
// here.
void CheckInternetTime::OnDestroy() {
    CheckNetwork::onCheckInternetDone.Remove(this, &CheckInternetTime::OnCheckInternetDone);
}

void CheckInternetTime::OnCheckInternetDone(bool internetable) {
    if (internetable && autoCheckTime) GetInternetTime([this](engine::DateTime utc) { currentUtcTime = utc; });
}

void CheckInternetTime::GetInternetTime(Callback callback) { StartRoutine(DoGetInternetTime(std::move(callback))); }

engine::Routine CheckInternetTime::DoGetInternetTime(Callback callback) {
    // No page configured: the device clock, without asking anyone.
    std::unique_ptr<engine::HttpGet> request;
    if (!getTimeUrl.empty()) {
        request = std::make_unique<engine::HttpGet>(getTimeUrl, timeout);
        while (!request->isDone()) co_await engine::NextFrame();
    }

    // Outside text: only what parses exactly is taken, anything else means the device clock.
    std::optional<engine::DateTime> utc, local;
    // The two headers are judged apart: a reply with a readable "Date" but an "Expires" of "-1"
    // gives internet UTC beside the device's local time. A null or failed request leaves both
    // empty.
    if (request && request->succeeded()) {
        if (auto date = request->GetResponseHeader("Date")) utc = engine::DateTime::ParseHttpDate(*date);
        if (auto expires = request->GetResponseHeader("Expires"))
            if (auto moment = engine::DateTime::ParseHttpDateWithZone(*expires)) local = moment->ToLocalTime();
    }
    request.reset();

    if (utc) {
        currentUtcTime = *utc;
        engine::Log::Info("Internet Utc Time: " + currentUtcTime.ToString());
    } else {
        currentUtcTime = engine::DateTime::UtcNow();
        engine::Log::Info("Offline Utc Time: " + currentUtcTime.ToString());
    }
    if (local) {
        currentLocalTime = *local;
        engine::Log::Info("Internet Local Time: " + currentLocalTime.ToString());
    } else {
        currentLocalTime = engine::DateTime::Now();
        engine::Log::Info("Offline Local Time: " + currentLocalTime.ToString());
    }
    // Both members are already set here, so the callback and the listeners may read the local time
    // too, though they are handed only UTC.
    if (callback) callback(currentUtcTime);
    onGetInternetTimeDone(currentUtcTime);
}
