#pragma once
// A level catalogue on the headless engine: a LevelManager over an inactive parent for its templates.
#include "tests/support/HeadlessFixture.h"
#include "game/levelflow/LevelManager.h"

class CatalogueFixture : public testing_support::HeadlessFixture {
protected:
    LevelManager* manager = nullptr;
    engine::GameObject* levels = nullptr;

    // After StartEngine, and after whatever the manager needs to find when it wakes.
    void MakeCatalogue() {
        engine::Scene& scene = engine->scene();
        manager = scene.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        levels = scene.CreateGameObject("Levels", &manager->transform());
        levels->SetActive(false);
        manager->levelsParent = levels;
    }
};
