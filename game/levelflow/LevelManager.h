#pragma once
// The main-mode level catalogue: one inactive template per level under `levelsParent`, by
// zero-based index, read from data/levels. Every play gets a fresh copy built from the records.
#include <filesystem>

#include "engine/core/SingleInstance.h"
#include "game/levelflow/LevelCatalogue.h"

class LevelMap;

class LevelManager : public LevelCatalogue, public engine::SingleInstance<LevelManager> {
public:
    int minRandomLevelMapsIndex = 30;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    // Builds a template under `levelsParent` for "levels/000.json", "levels/001.json", ... in turn,
    // numbered on from the templates already there (call it once). The list stops at the first
    // missing or broken file, so later levels never move to another index; a broken file is logged
    // and answers false. Call before OnStart.
    bool LoadLevels(const std::filesystem::path& dataFolder);

    int GetRandomLevelIndex() const;
    bool GetLevelMapBoss(int levelIndex) const;

    // A fresh, wired-up-to-be copy of the level under `parent` (OnCreate is the caller's), or none
    // when the index is not levelable.
    LevelMap* CreateLevelCopy(int levelIndex, engine::Transform* parent) const;
    // The same for a level object; none when it carries no level map built from a record.
    static LevelMap* CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent);
    // The copy built ahead when it is this level's, else a fresh one.
    LevelMap* TakeLevelCopy(const engine::GameObject& level, engine::Transform* parent);
    void PrepareCopy(int levelIndex) override;
};
