#include "game/levelflow/LevelCatalogue.h"

void LevelCatalogue::OnStart() {
    ++startCount;
    levels.clear();
    if (!levelsParent) return;
    for (engine::Transform* child : levelsParent->transform().children()) {
        child->gameObject().SetActive(false);
        levels.emplace_back(&child->gameObject());
    }
}

engine::GameObject* LevelCatalogue::GetLevel(int levelIndex) const {
    return IsLevelable(levelIndex) ? levels[static_cast<size_t>(levelIndex)].get() : nullptr;
}

int LevelCatalogue::GetLevelCount() const {
    if (!levels.empty()) return static_cast<int>(levels.size());
    return levelsParent ? levelsParent->transform().childCount() : 0;
}
