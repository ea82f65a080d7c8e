#pragma once
// The challenge catalogue and its unlock rule; the challenge levels themselves come with their mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"

namespace Ricolet {

class LevelManager : public engine::Component, public engine::SingleInstance<LevelManager> {
public:
    engine::Weak<engine::GameObject> levelsParent;  // its children are the level templates
    std::vector<engine::Weak<engine::GameObject>> levels;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    bool IsLevelable(int levelIndex) const { return levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()); }
    // Answers before the start too: the save repair asks first.
    int GetLevelCount() const;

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
