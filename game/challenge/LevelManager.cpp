#include "game/challenge/LevelManager.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameDataManager.h"

namespace Ricolet {

void LevelManager::OnStart() {
    ++startCount;
    levels.clear();
    if (!levelsParent) return;
    for (engine::Transform* child : levelsParent->transform().children()) {
        child->gameObject().SetActive(false);
        levels.emplace_back(&child->gameObject());
    }
}

int LevelManager::GetLevelCount() const {
    if (!levels.empty()) return static_cast<int>(levels.size());
    return levelsParent ? levelsParent->transform().childCount() : 0;
}

bool LevelManager::CheckUnlock() {
    normalLevelRequire = engine::PlayerPrefs::GetInt("Unlock_Ricolet_Level", 20);
    const GameData* data = GameDataManager::instance ? GameDataManager::GetGameData() : nullptr;
    if (!data) return false;
    // A remote value of 0 or less would open nothing and divide by zero: it counts as one level per block.
    unlockCount = data->highestLevelIndex / std::max(normalLevelRequire, 1);
    return true;
}

bool LevelManager::WasUnlockLevel() {
    if (!CheckUnlock()) return false;
    return GameDataManager::GetGameData()->highestLevelIndex_Ricolet < LevelCanUnlock * unlockCount;
}

bool LevelManager::WasUnlockLevel(int levelIndex) {
    if (!CheckUnlock()) return false;
    return levelIndex < LevelCanUnlock * unlockCount;
}

int LevelManager::GetNormalLevelIndexRequire(int levelIndex) const {
    return normalLevelRequire * (levelIndex / std::max(LevelCanUnlock, 1) + 1);
}

}  // namespace Ricolet
