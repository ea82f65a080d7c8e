#include "game/economy/DailyMissionManager.h"

#include "game/core/GameDataManager.h"

void DailyMissionManager::OnStart() {
    ++startCount;
    wasInit = false;
    GameData* data = GameDataManager::GetGameData();
    dailyMissions = data && data->dailyMissions ? &*data->dailyMissions : nullptr;
    wasInit = true;
}
