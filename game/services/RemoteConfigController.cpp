/*
 * Copies remotely fetched values into the preference store and decides from them whether an
 * interstitial may be shown. OnStart loads the rule from what is already stored. FetchDataAsync
 * starts a fetch whose answer Update picks up and passes to OnFetchDone; on success the new values
 * are stored and the rule is loaded again. IsAllowShowInter refuses until SetupDefaultRemoteConfig
 * has set wasLoaded, and OnStart clears that flag, so the defaults must be set up after OnStart.
 */
#include "game/services/RemoteConfigController.h"

#include <charconv>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILockLevelPanel.h"
#include "game/ui/UINewVersionPanel.h"
#include "game/services/AnalyticsManager.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kDefaultLevels = "2,20,50,100,150";
constexpr const char* kDefaultPlays = "5,5,4,4";
constexpr const char* kDefaultTimes = "52,48,42,40,36";
constexpr int kDefaultTimeReward = 25;
// The least number of entries each rule list needs. Only indexes 0 to 3 are read, so a fifth entry
// has no effect on the decision.
constexpr int kTiers = 4;

// Returns a view into the same characters, so the text behind it must outlive the result.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// How a remote value is copied into the preference store.
enum class Copy { String, StringWithDefault, Int, IntWithDefault };
// defaultText matters only for StringWithDefault and defaultInt only for IntWithDefault; the other
// copies ignore both.
struct KeyRule {
    const char* key;
    Copy copy;
    const char* defaultText;  // the default of the "with default" copies
    int defaultInt;
};

// In the order the values are copied.
constexpr KeyRule kRules[] = {
    {"AdSetting_time_reward", Copy::Int, "", 0},
    {"AdSetting_time_normal", Copy::String, "", 0},
    {"AdSetting_play", Copy::String, "", 0},
    {"AdSetting_level", Copy::String, "", 0},
    {"level_show_rate", Copy::StringWithDefault, "10,20", 0},
    {"update_everyweek", Copy::Int, "", 0},
    {"version", Copy::String, "", 0},
    {"ads_inter_allow_setting", Copy::Int, "", 0},
    {"ads_inter_allow_shop", Copy::Int, "", 0},
    {"ads_inter_allow_replay", Copy::Int, "", 0},
    {"ads_inter_allow_home", Copy::Int, "", 0},
    {"ads_inter_allow_gameover", Copy::Int, "", 0},
    {"ads_inter_allow_wingame", Copy::Int, "", 0},
    {"ads_inter_allow_quit", Copy::Int, "", 0},
    {"ads_inter_allow_wingame", Copy::Int, "", 0},
    {"listgame", Copy::String, "", 0},
    {"free_user_setting_level_check", Copy::String, "", 0},
    {"free_user_setting_ads_inter_require", Copy::String, "", 0},
    {"free_user_setting_open_level", Copy::Int, "", 0},
    {"free_user_setting_option", Copy::StringWithDefault, "50,50", 0},
    {"blacklist_ads_level", Copy::StringWithDefault, "100,150,200,300", 0},
    {"blacklist_ads_time", Copy::StringWithDefault, "90,85,80,75", 0},
    {"free_user_waiting", Copy::String, "", 0},
    {"CheckAdEnable", Copy::IntWithDefault, "", 1},
    {"Unlock_Ricolet_Level", Copy::IntWithDefault, "", 20},
};
}  // namespace

std::optional<int> RemoteConfigController::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The error code catches values outside the int range such as 3000000000, and the end check
    // catches trailing characters such as "12a".
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

// "2, 20,50" gives 2, 20 and 50, while "2,,50" or a trailing comma gives an empty list. Skipping
// just the bad entry would move the later ones to other positions, and the position selects the
// tier.
std::vector<int> RemoteConfigController::ParseList(std::string_view text) {
    std::vector<int> list;
    text = Trim(text);
    if (text.empty()) return list;
    while (true) {
        const size_t comma = text.find(',');
        // For the last entry comma is npos, and substr then takes all that is left.
        const std::optional<int> value = ParseInt(text.substr(0, comma));
        if (!value) return {};
        list.push_back(*value);
        if (comma == std::string_view::npos) return list;
        text.remove_prefix(comma + 1);
    }
}

void RemoteConfigController::Awake() { ClaimInstance(engine::InstanceRule::KeepFirst); }

// Undoes the subscription made in OnStart, so the event does not go on calling a destroyed
// component.
void RemoteConfigController::OnDestroy() { GameManager::onApplicationFocus.Remove(this, &RemoteConfigController::OnFocus); }

void RemoteConfigController::OnStart() {
    ++startCount;
    engine::Log::Info("Remote Config Initializing");
    wasLoaded = false;
    // Written only when the key is absent, so a value stored by an earlier fetch survives the next
    // start.
    if (!PlayerPrefs::HasKey("level_show_rate")) PlayerPrefs::SetString("level_show_rate", "10,25");
    if (!PlayerPrefs::HasKey("Unlock_Ricolet_Level")) PlayerPrefs::SetInt("Unlock_Ricolet_Level", 20);
    defaults.clear();
    defaults["level_show_rate"] = PlayerPrefs::GetString("level_show_rate");
    // Gives IsAllowShowInter a rule from the stored or default values before a fetch has finished,
    // or if it fails.
    LoadRule();
    GameManager::onApplicationFocus.Add(this, &RemoteConfigController::OnFocus);
}

void RemoteConfigController::SetupDefaultRemoteConfig() {
    // The map is filled by OnStart; called earlier, this would hand over an empty one.
    if (service) service->SetDefaults(defaults);
    wasLoaded = true;
    engine::Log::Info("Remote Config set default");
    if (AdsManager::instance) AdsManager::instance->SetInterstitialWaitTime(0);
}

void RemoteConfigController::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    if (!service) {
        // Without a service the failure is handled within this same call, and no preference is
        // changed.
        OnFetchDone(engine::FetchOutcome::Faulted);
        return;
    }
    // Each call gets its own record, so a late answer to an earlier fetch lands in one that Update
    // no longer watches.
    fetch_ = std::make_shared<Fetch>();
    // The callback holds the shared record and not this controller, so it may still run after the
    // controller is gone.
    service->Fetch(0, [fetch = fetch_](engine::FetchOutcome outcome) {
        // The outcome is written before done because Update reads it as soon as done is true; the
        // other way round it could see the initial Canceled.
        fetch->outcome = outcome;
        fetch->done = true;
    });
}

void RemoteConfigController::Update() {
    if (fetch_ && fetch_->done) {
        const engine::FetchOutcome outcome = fetch_->outcome;
        // Cleared before the handler runs, so one answer is handled once and a fetch started from
        // the handler would not be thrown away.
        fetch_.reset();
        OnFetchDone(outcome);
    }
}

void RemoteConfigController::OnFetchDone(engine::FetchOutcome outcome) {
    // The outcome is only logged. What happens next depends on the last fetch status the service
    // reports.
    switch (outcome) {
        case engine::FetchOutcome::Canceled: engine::Log::Info("Fetch canceled."); break;
        case engine::FetchOutcome::Faulted: engine::Log::Info("Fetch encountered an error."); break;
        case engine::FetchOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
    }
    engine::ConfigInfo info;
    if (service) info = service->Info();
    else info.lastFetchStatus = engine::LastFetchStatus::Failure;
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); return;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Error("Fetch throttled until " + info.throttledEndTime.ToString());
            else
                engine::Log::Error("Fetch failed for unknown reason");
            // Nothing is written on failure, so the values stored by earlier fetches stay in
            // force.
            return;
        case engine::LastFetchStatus::Success:
            // A null service cannot get here, since the status is set to Failure without one.
            // Activation comes before SetupNewRemoteConfig reads the values.
            service->Activate();
            engine::Log::Info(engine::Format("Remote data loaded and ready (last fetch time {0}).", info.fetchTime.ToString()));
            SetupNewRemoteConfig();
            return;
    }
}

void RemoteConfigController::SetupNewRemoteConfig() {
    for (const KeyRule& rule : kRules) {
        // Only what the fetch carried counts: a key it left out takes the copy's own default.
        engine::ConfigValue fetched;
        if (service) fetched = service->GetValue(rule.key);
        const std::string value = fetched.source == engine::ValueSource::Remote ? fetched.text : std::string();
        engine::Log::Info(engine::Format("{0}: {1}", rule.key, value));
        // An empty or unreadable value leaves a plain String or Int key as it was stored, but
        // resets a "with default" key. Without a remote value AdSetting_play is kept, while
        // free_user_setting_option becomes "50,50" even if something else was stored.
        switch (rule.copy) {
            case Copy::String:
                if (!value.empty()) PlayerPrefs::SetString(rule.key, value);
                break;
            case Copy::StringWithDefault:
                if (!value.empty()) PlayerPrefs::SetString(rule.key, value);
                else if (*rule.defaultText) PlayerPrefs::SetString(rule.key, rule.defaultText);
                break;
            case Copy::Int:
                if (std::optional<int> n = ParseInt(value)) PlayerPrefs::SetInt(rule.key, *n);
                break;
            case Copy::IntWithDefault:
                PlayerPrefs::SetInt(rule.key, ParseInt(value).value_or(rule.defaultInt));
                break;
        }
    }
    // The rule lives in members copied from the preferences, so new values take effect only after
    // this reload.
    LoadRule();
    engine::Log::Info("Remote Config set new");
    RefreshPanels();
}

void RemoteConfigController::RefreshPanels() {
    // Only the settings are read again: opening the gate would also mark the player a free user.
    if (UILockLevelPanel::instance) UILockLevelPanel::instance->OnStart();
    // The order matters: the version check needs its panel, and the home panel is set up again
    // only when that check returns true.
    if (UINewVersionPanel::instance && UINewVersionPanel::instance->CheckNewVersion() && UIHomePanel::instance)
        UIHomePanel::instance->Setup(true);
}

void RemoteConfigController::LoadRule() {
    // Both conditions are needed; CheckAdEnable counts as on when it was never stored. This choice
    // replaces only the level limits and the waiting times, while the play counts and the reward
    // time are the same for both kinds of player.
    const bool blacklist = PlayerPrefs::GetInt("FreeAdUser", 0) != 0 && PlayerPrefs::GetInt("CheckAdEnable", 1) != 0;
    if (blacklist) {
        adSetting_level = PlayerPrefs::GetString("blacklist_ads_level", "100,150,200,300");
        adSetting_time_normal = PlayerPrefs::GetString("blacklist_ads_time", "90,85,80,75");
    } else {
        adSetting_level = PlayerPrefs::GetString("AdSetting_level", kDefaultLevels);
        adSetting_time_normal = PlayerPrefs::GetString("AdSetting_time_normal", kDefaultTimes);
    }
    engine::Log::Info("adSetting_level:" + adSetting_level);
    engine::Log::Info("adSetting_time_normal:" + adSetting_time_normal);
    adSetting_play = PlayerPrefs::GetString("AdSetting_play", kDefaultPlays);
    adSetting_time_reward = PlayerPrefs::GetInt("AdSetting_time_reward", kDefaultTimeReward);
    // A list with a bad entry comes back empty, and IsAllowShowInter then refuses because it is
    // too short.
    adSetting_level_list = ParseList(adSetting_level);
    adSetting_play_list = ParseList(adSetting_play);
    adSetting_time_normal_list = ParseList(adSetting_time_normal);
}

bool RemoteConfigController::IsAllowShowInter() {
    if (!wasLoaded) return false;
    const GameData* data = GameDataManager::instance ? &GameDataManager::instance->data : nullptr;
    if (!data || !data->haveAds) return false;
    // The stored index starts at 0, while the limits are compared with level numbers that start at
    // 1.
    const int level = data->highestLevelIndex + 1;

    // With no stored time the last ad counts as shown in 1990, so any ordinary waiting time has
    // passed and only level and play count decide.
    engine::DateTime last(1990, 1, 1);
    const std::string stored = PlayerPrefs::GetString("TimeToShowAds");
    if (!stored.empty()) {
        const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(stored);
        // An unreadable time is reported and blocks the ad, instead of being taken as long ago.
        if (!parsed) {
            AnalyticsManager::LogException("FormatException", "TimeToShowAds is not a date: " + stored);
            return false;
        }
        last = *parsed;
    }
    const double elapsed = (engine::DateTime::Now() - last).TotalSeconds();

    const std::vector<int>& levels = adSetting_level_list;
    // Checked before any indexing, since a stored list may be short or may have failed to parse.
    if (levels.size() < kTiers || adSetting_play_list.size() < kTiers || adSetting_time_normal_list.size() < kTiers) {
        AnalyticsManager::LogException("IndexOutOfRangeException",
                                       engine::Format("The interstitial rule needs four integers in each list: '{0}', '{1}', '{2}'",
                                                      adSetting_level, adSetting_play, adSetting_time_normal));
        return false;
    }
    if (level < levels[0]) return false;
    // With the default limits 2, 20, 50 and 100, level 1 is refused above, levels 2 to 19 are tier
    // 0, 20 to 49 tier 1, 50 to 99 tier 2, and 100 and up tier 3.
    const int tier = level < levels[1] ? 0 : level < levels[2] ? 1 : level < levels[3] ? 2 : 3;
    double gap = adSetting_time_normal_list[tier];
    if (isReward) gap += adSetting_time_reward;
    // Both the time and the play count must be reached. With the defaults, level 30 is tier 1 and
    // needs 48 seconds and 5 levels; after a reward the wait is 48 + 25 = 73 seconds.
    return elapsed >= gap && countGame >= adSetting_play_list[tier];
}

void RemoteConfigController::ResetCountGame() {
    // The member is what IsAllowShowInter reads; the stored copy is reset along with it so the two
    // agree.
    countGame = 0;
    PlayerPrefs::SetInt("CountGameToShowAds", 0);
}

void RemoteConfigController::SetRewardUser() {
    // From here on IsAllowShowInter adds adSetting_time_reward to the waiting time of each tier.
    isReward = true;
    if (AdsManager::instance) AdsManager::instance->SetInterstitialWaitTime(30);
}

// Reads one entry of a stored comma-separated list, counting from 0. With "10,25", index 1 gives
// 25 and index 2 gives -2. A negative index, a missing key and an entry that is not an integer
// also give -2. Unlike ParseList, a bad entry elsewhere in the list does not matter.
int RemoteConfigController::GetIntValue(std::string_view key, int index) {
    if (index < 0) return -2;
    // Kept in a named string because rest is only a view into it.
    const std::string text = PlayerPrefs::GetString(key);
    std::string_view rest = Trim(text);
    for (int i = 0;; ++i) {
        const size_t comma = rest.find(',');
        if (i == index) return ParseInt(rest.substr(0, comma)).value_or(-2);
        if (comma == std::string_view::npos) return -2;
        rest.remove_prefix(comma + 1);
    }
}
