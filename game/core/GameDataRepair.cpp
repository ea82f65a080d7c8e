#include "game/core/GameDataRepair.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/economy/DailyMissionManager.h"

namespace {
void LogRepair(const char* field, int64_t was, int64_t now) {
    engine::Log::Warning(engine::Format("GameDataManager Repaired {0}: {1} -> {2}", field, was, now));
}

// A mission of a type the game does not know could never count nor pay its own reward: it takes the
// first known type the other missions leave free, and a target that type can have.
bool RepairMissionTypes(std::vector<DailyMission>& missions) {
    bool repaired = false;
    for (DailyMission& mission : missions) {
        if (DailyMissionManager::KnownType(mission.missionType)) continue;
        int type = 0;
        while (type < DailyMissionManager::kTypeCount &&
               std::any_of(missions.begin(), missions.end(),
                           [type](const DailyMission& m) { return static_cast<int>(m.missionType) == type; }))
            ++type;
        if (type == DailyMissionManager::kTypeCount) type = 0;
        LogRepair("missionType", static_cast<int>(mission.missionType), type);
        mission.missionType = static_cast<DailyMissionType>(type);
        const DailyMissionManager::TargetRange range = DailyMissionManager::requireRange[type];
        mission.requireAmount = std::clamp(mission.requireAmount, range.min, range.max);
        repaired = true;
    }
    return repaired;
}
}  // namespace

bool RepairUnreachableValues(GameData& data, int levelCount) {
    bool repaired = false;
    if (data.highestLevelIndex < 0) {
        LogRepair("highestLevelIndex", data.highestLevelIndex, 0);
        data.highestLevelIndex = 0;
        repaired = true;
    }
    // A level index outside the catalogue would send the home screen into the random levels, which
    // write a level's index into progress the player never earned.
    if (levelCount > 0) {
        // Just past the last level is where winning it leaves the player (a save from a longer
        // catalogue may be further on still): the levels are finished and the random ones follow.
        const int finished = std::min(data.highestLevelIndex, levelCount);
        const bool reachable = data.levelIndex >= 0 && (data.levelIndex < levelCount ||
                                                        (data.levelIndex == levelCount && finished == levelCount));
        if (!reachable) {
            LogRepair("levelIndex", data.levelIndex, finished);
            data.levelIndex = finished;
            repaired = true;
        }
    }
    if (data.gold < 0) {
        LogRepair("gold", data.gold, 0);
        data.gold = 0;
        repaired = true;
    }
    if (data.dailyMissions && RepairMissionTypes(*data.dailyMissions)) repaired = true;
    return repaired;
}
