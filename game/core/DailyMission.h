#pragma once
// One of the three daily missions, as the save record keeps it. Members in the file's order.
#include <cstdint>

#include "game/core/SInt.h"

// Stored as its 32-bit value; a save may hold a value beyond the named ones.
enum class DailyMissionType : int32_t {
    KillEnemy = 0,
    KillBoss = 1,
    PassLevel = 2,
    DestroyGas = 3,
    OnlineTime = 4,
    Headshot = 5,
};

struct DailyMission {
    DailyMissionType missionType = DailyMissionType::KillEnemy;
    int32_t requireAmount = 0;
    int32_t currentAmount = 0;  // keeps counting past the target
    bool wasCompleted = false;
    bool wasReward = false;
    SInt goldReward;  // recomputed at every start; the stored value is never relied on

    // f(name, member) for every member in the file's order.
    template <class Self, class F>
    static void VisitFields(Self& m, F&& f) {
        f("missionType", m.missionType);
        f("requireAmount", m.requireAmount);
        f("currentAmount", m.currentAmount);
        f("wasCompleted", m.wasCompleted);
        f("wasReward", m.wasReward);
        f("goldReward", m.goldReward);
    }

    bool operator==(const DailyMission&) const = default;
};
