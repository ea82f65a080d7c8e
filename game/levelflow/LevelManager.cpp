/*
 * Answers questions about levels by index and hands out copies to play. Loading, copying, taking
 * and preparing go to the shared template functions with LevelMap and LevelFile filled in, while
 * the random pick and the boss lookup are worked out here from the catalogue.
 */
#include "game/levelflow/LevelManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/levelflow/LevelMap.h"

bool LevelManager::LoadLevels(const std::filesystem::path& dataFolder) {
    return LoadTemplates<LevelFile>(dataFolder, "levels/", "catalogue");
}

int LevelManager::GetRandomLevelIndex() const {
    // With fewer levels than the random floor, the last level is the only one left to give.
    const int last = GetLevelCount() - 1;
    // With 50 levels and the default floor of 30 the pick is from 30 to 49; with 12 levels both
    // bounds become 11.
    return engine::Random::RangeInclusive(std::min(minRandomLevelMapsIndex, std::max(last, 0)), last);
}

bool LevelManager::GetLevelMapBoss(int levelIndex) const {
    const engine::GameObject* level = GetLevel(levelIndex);
    const LevelMap* map = level ? level->GetComponent<LevelMap>() : nullptr;
    // An index without a level and an object without a LevelMap both count as no boss level.
    return map && map->isBoss;
}

LevelMap* LevelManager::CreateLevelCopy(int levelIndex, engine::Transform* parent) const {
    const engine::GameObject* level = GetLevel(levelIndex);
    return level ? CreateLevelCopy(*level, parent) : nullptr;
}

LevelMap* LevelManager::CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    return CopyTemplate<LevelMap, LevelFile>(level, parent);
}

LevelMap* LevelManager::TakeLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    return TakeTemplateCopy<LevelMap, LevelFile>(level, parent);
}

void LevelManager::PrepareCopy(int levelIndex) { PrepareTemplateCopy<LevelMap, LevelFile>(levelIndex); }
