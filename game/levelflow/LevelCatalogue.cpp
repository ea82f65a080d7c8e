#include "game/levelflow/LevelCatalogue.h"

#include <algorithm>
#include <vector>


namespace {
// Frames between the ask and the build: the frame that decided a level (kills, blasts, the save)
// stays as it was, and the build falls in the quiet wait before the end panel.
constexpr int kRequestDelayFrames = 2;
}  // namespace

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

void LevelCatalogue::RequestCopy(int levelIndex) {
    requested_ = levelIndex;
    requestDelay_ = kRequestDelayFrames;
}

int LevelCatalogue::preparedIndex() const { return spare_ ? spareIndex_ : -1; }

void LevelCatalogue::Update() {
    if (requested_ < 0 || --requestDelay_ > 0) return;
    const int index = requested_;
    requested_ = -1;
    PrepareCopy(index);
}

engine::GameObject& LevelCatalogue::SpareHolder() {
    if (!spareHolder_) {
        spareHolder_ = gameObject().scene().CreateGameObject("PreparedLevel", &transform());
        spareHolder_->SetActive(false);
    }
    return *spareHolder_;
}

std::vector<engine::Weak<engine::ParticleSystem>> LevelCatalogue::Emitters(engine::GameObject& copy) {
    std::vector<engine::ParticleSystem*> found;
    copy.GetComponentsInChildren(found, true);
    // Children lists follow creation order only mostly; the scene's order is the build's.
    std::sort(found.begin(), found.end(),
              [](const engine::ParticleSystem* a, const engine::ParticleSystem* b) { return a->sceneOrder() < b->sceneOrder(); });
    return {found.begin(), found.end()};
}
