/*
 * Keeps a set of three missions going on top of the save record's list. OnStart has to come first:
 * it binds the list, then keeps the saved set or draws a new one; before that, Update returns at
 * once and counting only fills the event log. A new set goes through the draw, the gold rewards
 * and the end time in that order, since the later steps read what the draw wrote. Gameplay events
 * raise a mission's amount, reaching the target completes it, and a claim turns that into gold or
 * a skin.
 */
#include "game/economy/DailyMissionManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/services/AnalyticsManager.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {
constexpr TimeSpan kOneDay(TimeSpan::TicksPerDay);
constexpr float kOnlineUnitSeconds = 60;
}  // namespace

void DailyMissionManager::OnStart() {
    ++startCount;
    // Stays false when there is no save data, which keeps Update from touching the clock or the
    // missions.
    wasInit = false;
    onlineTime = 0;
    counts.clear();
    counts.reserve(256);  // room for a usual session of kills and minutes
    GameData* data = GameDataManager::GetGameData();
    if (!data) return;
    // A record without missions gets the first set at the next save, copied from our own list.
    dailyMissions = data->dailyMissions ? &*data->dailyMissions : &ownMissions;
    // A list with fewer than three missions counts as no set and is drawn again, whatever its age.
    if (dailyMissions->size() >= kMissionCount) {
        startDailyMissionTime = DateTime(data->ticks_DailyMission);
        // A set drawn 23 hours 59 minutes ago is kept; at exactly 24 hours it is replaced.
        if (DateTime::Now() - startDailyMissionTime >= kOneDay) SetupNewDailyMission();
    } else {
        SetupNewDailyMission();
    }
    // Runs for a kept set too, so rewards and completion follow the current tables and amounts
    // rather than the saved values.
    SetupGoldRewards();
    SetEndTime();
    wasInit = true;
}

void DailyMissionManager::Update() {
    if (!wasInit) return;
    onlineTime += engine::Time::unscaledDeltaTime;
    if (onlineTime >= kOnlineUnitSeconds) {
        // Time beyond the 60 seconds is dropped, so one frame counts at most one minute.
        onlineTime = 0;
        OnIncreaseCurrentAmountDailyMission(DailyMissionType::OnlineTime, 1);
        onUpdateOnlineTime.Invoke();
    }
    cooldownMissionTime = endDailyMissionTime - DateTime::Now();
    // At the very tick the day ends the set goes, as it would at a start. The mission panel (when
    // there is one) reads the new set as it shows.
    if (cooldownMissionTime <= TimeSpan::Zero() && DateTime::Now() - startDailyMissionTime >= kOneDay) DrawAndSetUp();
}

void DailyMissionManager::SetupNewDailyMission() {
    GameData* data = GameDataManager::GetGameData();
    if (!data || !dailyMissions) return;
    // The list is refilled in place, so a pointer to the list stays good across a draw.
    dailyMissions->clear();
    DailyMissionType drawn[kMissionCount];
    for (int i = 0; i < kMissionCount; ++i) {
        DailyMissionType type;
        // Draws again while the type is among the first i drawn, so the set has no duplicates. It
        // can end because three missions are picked from six types.
        do {
            type = static_cast<DailyMissionType>(engine::Random::Range(0, kTypeCount));
        } while (std::find(drawn, drawn + i, type) != drawn + i);
        drawn[i] = type;
        const TargetRange range = requireRange[static_cast<int>(type)];
        DailyMission mission;
        mission.missionType = type;
        mission.requireAmount = engine::Random::RangeInclusive(range.min, range.max);
        dailyMissions->push_back(mission);
    }
    startDailyMissionTime = DateTime::Now();
    // OnStart reads back only this full tick count; the next two lines store the same moment split
    // into date and time of day.
    data->ticks_DailyMission = startDailyMissionTime.Ticks();
    data->dateTicks_DailyMission = startDailyMissionTime.Date().Ticks();
    data->timeTicks_DailyMission = startDailyMissionTime.TimeOfDay().Ticks();
    // Each new set brings its own gift; left true, the flag would make the gift claim refuse.
    data->wasRewardCompletedMissionGift = false;
}

void DailyMissionManager::SetupGoldRewards() {
    if (!dailyMissions) return;
    for (DailyMission& mission : *dailyMissions) {
        // The type value indexes the reward table, so a value outside it takes the fixed reward
        // instead of reading past the end.
        if (KnownType(mission.missionType)) {
            // A target of 40 for type value 0 pays 40 * 10 = 400 gold.
            mission.goldReward = mission.requireAmount * goldRewardParam[static_cast<int>(mission.missionType)];
        } else {
            mission.goldReward = 250;
            engine::Log::Error("(int)dailyMission.missionType < goldRewardParam.Length");
        }
        mission.wasCompleted = mission.currentAmount >= mission.requireAmount;
    }
}

void DailyMissionManager::SetEndTime() {
    endDailyMissionTime = startDailyMissionTime + kOneDay;
    // Filled here as well, so the countdown is right before the next Update.
    cooldownMissionTime = endDailyMissionTime - DateTime::Now();
}

void DailyMissionManager::DrawAndSetUp() {
    SetupNewDailyMission();
    SetupGoldRewards();
    SetEndTime();
}

void DailyMissionManager::OnIncreaseCurrentAmountDailyMission(DailyMissionType type, int amountIncrease) {
    counts.push_back({type, amountIncrease});
    if (!HasFullSet()) return;
    auto it = std::find_if(dailyMissions->begin(), dailyMissions->end(),
                           [type](const DailyMission& m) { return m.missionType == type; });
    if (it == dailyMissions->end()) return;
    // Saturate: a mission that keeps counting for years must not wrap around.
    it->currentAmount = static_cast<int>(
        std::min<int64_t>(int64_t{it->currentAmount} + amountIncrease, std::numeric_limits<int32_t>::max()));
    if (it->currentAmount >= it->requireAmount) {
        // Raised only on the step that completes the mission: with a target of 30, going from 29
        // to 30 sets it, going on to 31 does not.
        if (!it->wasCompleted) openDailyMission = true;
        it->wasCompleted = true;
    }
}

DailyMission* DailyMissionManager::GetDailyMission(int index) const {
    if (!dailyMissions || index < 0 || index >= static_cast<int>(dailyMissions->size())) {
        engine::Log::Error("DailyMissionManager: no mission at index " + std::to_string(index));
        return nullptr;
    }
    // Points into the list itself, so it must not be kept past the next draw, which clears the
    // records.
    return &(*dailyMissions)[static_cast<size_t>(index)];
}

void DailyMissionManager::OnClaim_DailyMission(int index, engine::Transform& from) {
    DailyMission* mission = GetDailyMission(index);
    // Only a completed, unclaimed mission pays: a second tap must not pay twice.
    if (!mission || !mission->wasCompleted || mission->wasReward) return;
    // Marked before the payout, so a claim arriving during AddGold already finds the mission paid.
    mission->wasReward = true;
    if (GoldManager::instance) GoldManager::instance->AddGold(mission->goldReward, from);
}

void DailyMissionManager::OnClaim_CompletedMissionGift() {
    GameData* data = GameDataManager::GetGameData();
    // The gift is paid once per set, and only once all three missions are done.
    if (!data || data->wasRewardCompletedMissionGift || !HasFullSet() || !WasCompletedAllDailyMission()) return;
    data->wasRewardCompletedMissionGift = true;
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    // These cases must be sorted out before the loop below: with every skin owned it would never
    // end, and an empty list has nothing to index.
    if (WeaponPref::WasUnlockAllSkin() || !skins || skins->GetSkinCount() == 0) {
        if (GoldManager::instance && p0) GoldManager::instance->AddGold(kAllSkinsOwnedGold, *p0);
        else if (GoldManager::instance) GoldManager::instance->AddGold(kAllSkinsOwnedGold, true);
    } else {
        do {
            // Draws a position in the list, while ownership is asked by the idSkin stored there.
            randomSkin = engine::Random::Range(0, skins->GetSkinCount());
        } while (WeaponPref::GetUnlockSkin(skins->iconSkinList[static_cast<size_t>(randomSkin)].idSkin));
        // Equips the skin as well as unlocking it.
        WeaponPref::SetUnlockSkin(skins->iconSkinList[static_cast<size_t>(randomSkin)].idSkin);
    }
    AnalyticsManager::LogEvent("DailyMission_All");
}

void DailyMissionManager::OnRefreshMission() {
    // Ignores the age of the old set: the 24 hours start again from now and the gift can be earned
    // anew.
    DrawAndSetUp();
    AnalyticsManager::LogEvent("DailyMission_Refresh");
}

bool DailyMissionManager::WasCompletedAllDailyMission() const {
    // True for an empty list as well, which is why the gift claim also asks for a full set.
    return dailyMissions && std::all_of(dailyMissions->begin(), dailyMissions->end(),
                                        [](const DailyMission& m) { return m.wasCompleted; });
}

bool DailyMissionManager::WasRewardAllDailyMission() const {
    return dailyMissions && std::all_of(dailyMissions->begin(), dailyMissions->end(),
                                        [](const DailyMission& m) { return m.wasReward; });
}

bool DailyMissionManager::HaveDailyMissionCanReward() const {
    if (!dailyMissions) return false;
    const bool claimable = std::any_of(dailyMissions->begin(), dailyMissions->end(),
                                       [](const DailyMission& m) { return m.wasCompleted && !m.wasReward; });
    const GameData* data = GameDataManager::GetGameData();
    // Stays true after all the missions are paid, until the gift is claimed too.
    return claimable || (WasCompletedAllDailyMission() && data && !data->wasRewardCompletedMissionGift);
}
