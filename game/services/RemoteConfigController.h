#pragma once
// Fetches the remote values once per start, copies them into the preference store under their own
// keys, and decides whether an interstitial may be shown now.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/RemoteConfigService.h"

class RemoteConfigController : public engine::Component, public engine::SingleInstance<RemoteConfigController> {
public:
    std::map<std::string, std::string> defaults;
    bool wasLoaded = false;
    std::string adSetting_level, adSetting_play, adSetting_time_normal;
    int adSetting_time_reward = 30;
    std::vector<int> adSetting_level_list, adSetting_play_list, adSetting_time_normal_list;
    bool isReward = false;
    int countGame = 0;  // levels created since the last interstitial
    int startCount = 0;

    // The service; set by the scene (HTTP on the desktop: without an address every fetch fails) or a test.
    std::shared_ptr<engine::RemoteConfigService> service;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnStart();
    void SetupDefaultRemoteConfig();
    void FetchDataAsync();
    void SetupNewRemoteConfig();
    void LoadRule();
    bool IsAllowShowInter();
    void ResetCountGame();
    void SetRewardUser();
    static int GetIntValue(std::string_view key, int index);

    // Whole-text integer in the 32-bit range, spaces around allowed; nothing otherwise.
    static std::optional<int> ParseInt(std::string_view text);
    // Every entry of a comma-separated list; empty when one of them is not an integer.
    static std::vector<int> ParseList(std::string_view text);

private:
    // The fetch's outcome, set from the service's thread; shared so a late answer finds it.
    struct Fetch {
        std::atomic<bool> done{false};
        std::atomic<engine::FetchOutcome> outcome{engine::FetchOutcome::Canceled};
    };

    void OnFocus() {}
    void RefreshPanels();  // the panels that show remote values read them again
    void OnFetchDone(engine::FetchOutcome outcome);  // main thread
    std::shared_ptr<Fetch> fetch_;
};
