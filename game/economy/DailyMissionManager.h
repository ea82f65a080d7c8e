#pragma once
// The three daily missions: drawn every 24 hours (or after a rewarded advertisement), counted by
// gameplay events, paid in gold, and a gift once all three are done. The missions live in the save
// record's own list, so every save carries their progress (until the record has one, the save step
// copies ours into it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/core/DailyMission.h"

namespace engine {
class Transform;
}

class DailyMissionManager : public engine::Component, public engine::SingleInstance<DailyMissionManager> {
public:
    using OnUpdateOnlineTimeCallback = void();

    static constexpr int kMissionCount = 3;
    static constexpr int kTypeCount = 6;
    static constexpr int kAllSkinsOwnedGold = 1000;
    // Gold per unit of target, by type value.
    static constexpr int goldRewardParam[kTypeCount] = {10, 300, 50, 50, 15, 20};
    // Target range of each type, both ends included.
    struct TargetRange {
        int min, max;
    };
    static constexpr TargetRange requireRange[kTypeCount] = {{30, 50}, {1, 3}, {15, 30}, {5, 10}, {20, 40}, {20, 30}};

    static inline engine::Event<OnUpdateOnlineTimeCallback> onUpdateOnlineTime;
    // A save may hold a type value beyond the named ones.
    static bool KnownType(DailyMissionType type) {
        const int value = static_cast<int>(type);
        return value >= 0 && value < kTypeCount;
    }

    engine::DateTime startDailyMissionTime;
    engine::DateTime endDailyMissionTime;
    engine::TimeSpan cooldownMissionTime;
    int randomSkin = -1;
    bool wasInit = false;  // the save step copies the list only once set
    engine::Transform* p0 = nullptr;  // where the gift's coins start flying; a child of this object
    float onlineTime = 0;  // real seconds towards the next online minute
    // The home panel opens the mission panel next time it shows; it clears this when it does.
    bool openDailyMission = false;
    int startCount = 0;
    struct Count {
        DailyMissionType type;
        int amount;
    };
    // Every counting event since the start, in order, whether a mission took it or not.
    std::vector<Count> counts;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    void Update() override;

    // After the save data has loaded: keeps the saved set while it is younger than a day.
    void OnStart();
    void OnIncreaseCurrentAmountDailyMission(DailyMissionType type, int amountIncrease);
    void OnClaim_DailyMission(int index, engine::Transform& from);
    void OnClaim_CompletedMissionGift();
    // A new set now; the old progress is lost.
    void OnRefreshMission();

    bool WasCompletedAllDailyMission() const;
    bool WasRewardAllDailyMission() const;
    bool HaveDailyMissionCanReward() const;
    // The record's list, or null while it has none.
    std::vector<DailyMission>* GetDailyMissions() const { return dailyMissions; }
    // The mission at `index`, or null with an error logged.
    DailyMission* GetDailyMission(int index) const;

private:
    std::vector<DailyMission>* dailyMissions = nullptr;  // the record's list, or ownMissions
    std::vector<DailyMission> ownMissions;

    bool HasFullSet() const { return dailyMissions && dailyMissions->size() >= kMissionCount; }
    void SetupNewDailyMission();
    void SetupGoldRewards();
    void SetEndTime();
    void DrawAndSetUp();
};
