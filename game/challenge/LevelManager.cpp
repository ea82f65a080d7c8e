#include "game/challenge/LevelManager.h"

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

}  // namespace Ricolet
