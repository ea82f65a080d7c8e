#include "game/challenge/LevelManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/LevelFile.h"
#include "game/challenge/LevelMap.h"
#include "game/core/GameDataManager.h"

namespace Ricolet {

bool LevelManager::LoadLevels(const std::filesystem::path& dataFolder) {
    if (!levelsParent) return false;
    engine::Scene& scene = levelsParent->scene();
    for (int index = levelsParent->transform().childCount();; ++index) {
        const std::string name = LevelFile::FileName(index);
        std::error_code ec;
        if (!std::filesystem::exists(dataFolder / name, ec)) return true;
        std::optional<LevelRecord> record = LevelFile::Load(dataFolder, name);
        if (!record) {
            engine::Log::Error(engine::Format("{0}: the challenge catalogue ends before this level", name));
            return false;
        }
        if (record->levelIndex != index)
            engine::Log::Warning(engine::Format("{0}: levelIndex {1} is not its file's index", name, record->levelIndex));
        record->levelIndex = index;
        engine::GameObject* level =
            LevelFile::Build(std::make_shared<const LevelRecord>(std::move(*record)), scene, &levelsParent->transform());
        level->SetActive(false);
    }
}

engine::GameObject* LevelManager::GetLevel(int levelIndex) const {
    return IsLevelable(levelIndex) ? levels[static_cast<size_t>(levelIndex)].get() : nullptr;
}

LevelMap* LevelManager::CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    const LevelMap* map = level.GetComponent<LevelMap>();
    if (!map || !map->record) return nullptr;
    std::shared_ptr<const LevelRecord> record = map->record;
    engine::GameObject* copy = level.scene().Instantiate(
        [&](engine::Transform* p) { return LevelFile::Build(record, level.scene(), p); }, parent);
    return copy->GetComponent<LevelMap>();
}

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
