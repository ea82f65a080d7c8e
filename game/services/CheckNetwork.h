#pragma once
// Whether the device is online: a ping to the fastest of a few well-known hosts, repeated on a timer
// and when the app comes back to the front. The rewarded-ad flow reads `haveInternet`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "engine/net/Ping.h"

class CheckNetwork : public engine::Component, public engine::SingleInstance<CheckNetwork> {
public:
    using OnCheckInternetDoneCallback = void(bool internetable);
    using Callback = std::function<void(bool internetable)>;
    // Starts one ping to `host`; a TCP connection to `pingPort` unless replaced.
    using PingStarter = std::function<std::unique_ptr<engine::Ping>(const std::string& host)>;

    // Settings (services.json).
    std::vector<std::string> hosts = {"1.1.1.1", "8.8.8.8", "9.9.9.9"};
    uint16_t pingPort = 443;
    // Scene values.
    bool checkNetworkUpdate = true;
    bool checkNetworkFocus = true;
    float reloadTime = 30;  // scaled seconds between timed checks
    float timeout = 0.1f;   // real seconds one ping may take

    std::string hostBestest;  // the first host until the fastest-host search picks one
    bool wasSetHost = false;
    float cooldownTime = 0;
    bool haveInternet = false;
    PingStarter startPing;

    static inline engine::Event<OnCheckInternetDoneCallback> onCheckInternetDone;

    // Reads the "CheckNetwork" section of services.json over the defaults; false when it was faulty.
    bool ReadSettings(const std::filesystem::path& dataFolder);

    void CheckInternet(Callback callback);
    void SetHostBestest();
    // The callback the game passes itself: "Internetable: True" or "... False" in the log.
    static void LogInternetable(bool internetable);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFocus();
    engine::Routine DoCheckInternet(Callback callback);
    engine::Routine DoSetHostBestest();
    // Waits frame by frame until the ping answered, gave up, or `timeout` real seconds passed.
    engine::Routine WaitForPing(const engine::Ping& ping);
};
