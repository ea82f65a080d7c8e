#pragma once
// Minimal until the daily missions land: only what the game core calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/core/DailyMission.h"

class DailyMissionManager : public engine::Component, public engine::SingleInstance<DailyMissionManager> {
public:
    struct Count {
        DailyMissionType type;
        int amount;
    };

    bool wasInit = false;
    int startCount = 0;
    // Every counting event, in order; nothing draws or counts missions yet.
    std::vector<Count> counts;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    // Works on the save record's own mission list.
    void OnStart();
    void OnIncreaseCurrentAmountDailyMission(DailyMissionType type, int amountIncrease) {
        counts.push_back({type, amountIncrease});
    }
    // The record's list, or null while it has none.
    std::vector<DailyMission>* GetDailyMissions() const { return dailyMissions; }

private:
    std::vector<DailyMission>* dailyMissions = nullptr;
};
