#pragma once
// The main-mode level catalogue: one inactive template per level under `levelsParent`, by
// zero-based index, read from data/levels. Every play gets a fresh copy built from the records.
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"

class LevelMap;

class LevelManager : public engine::Component, public engine::SingleInstance<LevelManager> {
public:
    engine::Weak<engine::GameObject> levelsParent;  // its children are the levels, in level order
    int minRandomLevelMapsIndex = 30;
    std::vector<engine::Weak<engine::GameObject>> levels;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    // Builds a template under `levelsParent` for "levels/000.json", "levels/001.json", ... in turn,
    // numbered on from the templates already there (call it once). The list stops at the first
    // missing or broken file, so later levels never move to another index; a broken file is logged
    // and answers false. Call before OnStart.
    bool LoadLevels(const std::filesystem::path& dataFolder);

    void OnStart();
    bool IsLevelable(int levelIndex) const { return levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()); }
    engine::GameObject* GetLevel(int levelIndex) const;
    // Answers before the start too: the save repair asks first.
    int GetLevelCount() const;
    int GetRandomLevelIndex() const;
    bool GetLevelMapBoss(int levelIndex) const;

    // A fresh, wired-up-to-be copy of the level under `parent` (OnCreate is the caller's), or none
    // when the index is not levelable.
    LevelMap* CreateLevelCopy(int levelIndex, engine::Transform* parent) const;
    // The same for a level object; none when it carries no level map built from a record.
    static LevelMap* CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent);
};
