/*
 * Ties the shared template catalogue to challenge levels by naming LevelFile and LevelMap as its
 * types, and decides which blocks of levels are open. Both WasUnlockLevel forms refresh the block
 * size and count through CheckUnlock first, while GetNormalLevelIndexRequire uses whatever block
 * size the latest check left.
 */
#include "game/challenge/LevelManager.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/LevelFile.h"
#include "game/challenge/LevelMap.h"
#include "game/core/GameDataManager.h"

namespace Ricolet {

bool LevelManager::LoadLevels(const std::filesystem::path& dataFolder) {
    return LoadTemplates<LevelFile>(dataFolder, "challenge/", "challenge catalogue");
}

LevelMap* LevelManager::CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    return CopyTemplate<LevelMap, LevelFile>(level, parent);
}

LevelMap* LevelManager::TakeLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    return TakeTemplateCopy<LevelMap, LevelFile>(level, parent);
}

void LevelManager::PrepareCopy(int levelIndex) { PrepareTemplateCopy<LevelMap, LevelFile>(levelIndex); }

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
    // With 20 levels per block and two blocks open the limit is 40: a highest index of 39 gives
    // true, 40 gives false.
    return GameDataManager::GetGameData()->highestLevelIndex_Ricolet < LevelCanUnlock * unlockCount;
}

bool LevelManager::WasUnlockLevel(int levelIndex) {
    if (!CheckUnlock()) return false;
    return levelIndex < LevelCanUnlock * unlockCount;
}

int LevelManager::GetNormalLevelIndexRequire(int levelIndex) const {
    // The inverse of CheckUnlock: with both sizes at 20, index 25 needs 20 * (25 / 20 + 1) = 40.
    return normalLevelRequire * (levelIndex / std::max(LevelCanUnlock, 1) + 1);
}

}  // namespace Ricolet
