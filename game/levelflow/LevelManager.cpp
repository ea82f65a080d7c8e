#include "game/levelflow/LevelManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelMap.h"

bool LevelManager::LoadLevels(const std::filesystem::path& dataFolder) {
    if (!levelsParent) return false;
    engine::Scene& scene = levelsParent->scene();
    for (int index = levelsParent->transform().childCount();; ++index) {
        const std::string name = "levels/" + LevelFile::FileName(index);
        std::error_code ec;
        if (!std::filesystem::exists(dataFolder / name, ec)) return true;
        std::optional<LevelRecord> record = LevelFile::Load(dataFolder, name);
        if (!record) {
            engine::Log::Error(engine::Format("{0}: the catalogue ends before this level", name));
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

void LevelManager::OnStart() {
    ++startCount;
    levels.clear();
    if (!levelsParent) return;
    for (engine::Transform* child : levelsParent->transform().children()) {
        child->gameObject().SetActive(false);
        levels.emplace_back(&child->gameObject());
    }
}

engine::GameObject* LevelManager::GetLevel(int levelIndex) const {
    return IsLevelable(levelIndex) ? levels[static_cast<size_t>(levelIndex)].get() : nullptr;
}

int LevelManager::GetLevelCount() const {
    if (!levels.empty()) return static_cast<int>(levels.size());
    return levelsParent ? levelsParent->transform().childCount() : 0;
}

int LevelManager::GetRandomLevelIndex() const {
    // With fewer levels than the random floor, the last level is the only one left to give.
    const int last = GetLevelCount() - 1;
    return engine::Random::RangeInclusive(std::min(minRandomLevelMapsIndex, std::max(last, 0)), last);
}

bool LevelManager::GetLevelMapBoss(int levelIndex) const {
    const engine::GameObject* level = GetLevel(levelIndex);
    const LevelMap* map = level ? level->GetComponent<LevelMap>() : nullptr;
    return map && map->isBoss;
}

LevelMap* LevelManager::CreateLevelCopy(int levelIndex, engine::Transform* parent) const {
    const engine::GameObject* level = GetLevel(levelIndex);
    return level ? CreateLevelCopy(*level, parent) : nullptr;
}

LevelMap* LevelManager::CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent) {
    const LevelMap* map = level.GetComponent<LevelMap>();
    if (!map || !map->record) return nullptr;
    std::shared_ptr<const LevelRecord> record = map->record;
    engine::GameObject* copy = level.scene().Instantiate(
        [&](engine::Transform* p) { return LevelFile::Build(record, level.scene(), p); }, parent);
    return copy->GetComponent<LevelMap>();
}
