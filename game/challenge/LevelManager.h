#pragma once
// The challenge catalogue: one inactive template per level under `levelsParent`, by zero-based
// index, read from data/challenge; and the rule by which blocks of levels open with main-mode progress.
#include <filesystem>

#include "engine/core/SingleInstance.h"
#include "game/levelflow/LevelCatalogue.h"

namespace Ricolet {

class LevelMap;

class LevelManager : public LevelCatalogue, public engine::SingleInstance<LevelManager> {
public:

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    // Builds a template for "challenge/000.json", "challenge/001.json", ... in turn, numbered on from
    // the templates already there; stops at the first missing file, and at a broken one (logged,
    // false), so that a level never moves to another index. Call before OnStart.
    bool LoadLevels(const std::filesystem::path& dataFolder);
    // A fresh copy of a template under `parent` (its OnCreate is the caller's); none when the object
    // carries no level map built from a record.
    static LevelMap* CreateLevelCopy(const engine::GameObject& level, engine::Transform* parent);
    // The copy built ahead when it is this level's, else a fresh one.
    LevelMap* TakeLevelCopy(const engine::GameObject& level, engine::Transform* parent);
    void PrepareCopy(int levelIndex) override;

    // Challenge levels open in blocks of LevelCanUnlock for every normalLevelRequire main-mode levels reached.
    int normalLevelRequire = 15;  // replaced from the preference "Unlock_Ricolet_Level" at every check
    int LevelCanUnlock = 20;
    int unlockCount = 0;          // blocks open at the last check

    // Open levels the player has not reached yet (the home screen's mark).
    bool WasUnlockLevel();
    bool WasUnlockLevel(int levelIndex);
    // Main-mode levels to complete before `levelIndex` opens, by the latest check's block size.
    int GetNormalLevelIndexRequire(int levelIndex) const;

private:
    bool CheckUnlock();  // false without a save record
};

}  // namespace Ricolet
