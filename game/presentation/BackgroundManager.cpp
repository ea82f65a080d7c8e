/*
 * Uses the BGEffect value as an index into the children that OnStart collected, so ActiveEffect
 * has nothing to show until OnStart has run.
 */
#include "game/presentation/BackgroundManager.h"

void BackgroundManager::OnStart() {
    ++startCount;
    // Emptied first so that a repeated start does not list the children twice.
    effectList.clear();
    if (clearSky) clearSky->SetActive(false);
    if (bgEffectsParent == nullptr) return;
    for (engine::Transform* child : bgEffectsParent->children()) {
        effectList.push_back(&child->gameObject());
        child->gameObject().SetActive(false);
    }
}

void BackgroundManager::ActiveEffect(BGEffect e) {
    for (engine::GameObject* effect : effectList) effect->SetActive(false);
    if (clearSky) clearSky->SetActive(false);
    const int index = static_cast<int>(e);
    if (index >= 0 && index < static_cast<int>(effectList.size())) effectList[index]->SetActive(true);
}

void BackgroundManager::ShowClearSky() {
    if (clearSky) clearSky->SetActive(true);
}
