/*
 * Probes one host to decide whether the device is online, and separately measures the whole list
 * once to choose which host later checks use. Checks start at Start, on the timer and on focus;
 * each ends by storing the result, then running its callback, then raising the static event, which
 * the internet clock also listens to. The host search waits for a first successful check, so
 * Update keeps asking for it until then.
 */
#include "game/services/CheckNetwork.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/TcpPing.h"
#include "game/core/GameManager.h"
#include "game/scene/DataReader.h"

namespace {
constexpr size_t kMaxHosts = 16;
}

bool CheckNetwork::ReadSettings(const std::filesystem::path& dataFolder) {
    DataReader r(dataFolder, "services.json");
    const nlohmann::json* section = r.Member(r.root(), "", "CheckNetwork", false, false);
    if (!section) return r.ok();
    if (const nlohmann::json* list = r.Member(*section, "CheckNetwork", "hosts", true, false)) {
        std::vector<std::string> read;
        // The limit counts entries read, not entries kept: a list of 18 with one empty string
        // among the first 16 yields 15 hosts and two recorded faults.
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& host = (*list)[i];
            if (i >= kMaxHosts) {
                r.Fail("CheckNetwork.hosts", "more than " + std::to_string(kMaxHosts) + " hosts");
                break;
            }
            if (!host.is_string() || host.get_ref<const std::string&>().empty()) {
                r.Fail("CheckNetwork.hosts[" + std::to_string(i) + "]", "expected an address");
                continue;
            }
            read.push_back(host.get<std::string>());
        }
        // A list with no usable entry leaves the default hosts in place, so the search and the
        // first check still have something to ping.
        if (!read.empty()) hosts = std::move(read);
    }
    // Read through an int; the upper bound 65535 is the largest uint16_t, so a port within the
    // bounds survives the cast.
    int port = pingPort;
    r.Read(*section, "CheckNetwork", "pingPort", port, false, 1, 65535);
    pingPort = static_cast<uint16_t>(port);
    r.Read(*section, "CheckNetwork", "checkNetworkUpdate", checkNetworkUpdate, false);
    r.Read(*section, "CheckNetwork", "checkNetworkFocus", checkNetworkFocus, false);
    r.Read(*section, "CheckNetwork", "reloadTime", reloadTime, false, 1.f, 86400.f);
    r.Read(*section, "CheckNetwork", "timeout", timeout, false, 0.01f, 10.f);
    return r.ok();
}

void CheckNetwork::Awake() {
    ClaimInstance(engine::InstanceRule::KeepFirst);
    // A starter set beforehand is kept. The default one reads `pingPort` at each call, so a port
    // loaded after Awake still counts.
    if (!startPing)
        startPing = [this](const std::string& host) -> std::unique_ptr<engine::Ping> {
            // The worker's own limit only bounds an abandoned probe; the wait below is what counts.
            return std::make_unique<engine::TcpPing>(host, pingPort, 10.f);
        };
}

void CheckNetwork::Start() {
    wasSetHost = false;
    CheckInternet(&CheckNetwork::LogInternetable);
    // Start has just made a check; a cooldown left at 0 would trigger a second one in the first
    // Update.
    if (checkNetworkUpdate) cooldownTime = reloadTime;
    SetHostBestest();
    GameManager::onApplicationFocus.Add(this, &CheckNetwork::OnFocus);
}

void CheckNetwork::OnDestroy() { GameManager::onApplicationFocus.Remove(this, &CheckNetwork::OnFocus); }

void CheckNetwork::Update() {
    if (checkNetworkUpdate) {
        cooldownTime -= engine::Time::deltaTime;
        if (cooldownTime <= 0) {
            cooldownTime = reloadTime;
            CheckInternet(&CheckNetwork::LogInternetable);
        }
    }
    if (!wasSetHost) SetHostBestest();
}

void CheckNetwork::OnFocus() {
    if (checkNetworkFocus) CheckInternet(&CheckNetwork::LogInternetable);
}

void CheckNetwork::LogInternetable(bool internetable) {
    engine::Log::Info(internetable ? "Internetable: True" : "Internetable: False");
}

// With no network the callback and event run before this returns; otherwise they come from the
// routine, and `haveInternet` holds the previous result until the ping ends.
void CheckNetwork::CheckInternet(Callback callback) {
    // Settings arrive after creation, so the first host is taken at the first check.
    if (hostBestest.empty() && !hosts.empty()) hostBestest = hosts.front();
    if (!engine::NetworkReachability::IsNetworkAvailable()) {
        haveInternet = false;
        if (callback) callback(false);
        onCheckInternetDone(false);
        return;
    }
    StartRoutine(DoCheckInternet(std::move(callback)));
}

// Reports nothing itself: callers look at isDone() afterwards. The ping is held by reference, so
// the caller must keep it alive across the wait.
engine::Routine CheckNetwork::WaitForPing(const engine::Ping& ping) {
    const double start = engine::Time::unscaledTimeAsDouble;
    while (!ping.isDone() && !ping.failed() && engine::Time::unscaledTimeAsDouble - start < timeout)
        co_await engine::NextFrame();
}

engine::Routine CheckNetwork::DoCheckInternet(Callback callback) {
    std::unique_ptr<engine::Ping> ping = startPing(hostBestest);
    co_await WaitForPing(*ping);
    // A refusal and a timeout both count as offline.
    haveInternet = ping->isDone();
    ping.reset();
    if (callback) callback(haveInternet);
    onCheckInternetDone(haveInternet);
}

void CheckNetwork::SetHostBestest() {
    if (!haveInternet) return;
    wasSetHost = true;
    StartRoutine(DoSetHostBestest());
}

engine::Routine CheckNetwork::DoSetHostBestest() {
    int best = INT_MAX;
    // A copy, so that a list changed meanwhile cannot pull the ground from under the loop.
    const std::vector<std::string> candidates = hosts;
    for (const std::string& host : candidates) {
        std::unique_ptr<engine::Ping> ping = startPing(host);
        co_await WaitForPing(*ping);
        // The strict comparison keeps the earlier host on a tie: times 40, 25, 25 choose the
        // second. Hosts are tried one after another, and if none answers `hostBestest` stays as it
        // was.
        if (ping->isDone() && ping->time() < best) {
            best = ping->time();
            hostBestest = host;
        }
    }
    engine::Log::Info("Ping Host: " + hostBestest);
}
